#pragma once

namespace engine {
class Node;
}

namespace qz {

/// Marks the node that takes a button's touches, so that `findButtons` lists the button.
class Tappable {
public:
    virtual ~Tappable() = default;

    /// The node that holds the button's pictures and labels.
    [[nodiscard]] virtual const engine::Node& face() const = 0;
    [[nodiscard]] virtual bool takesTaps() const { return true; }
};

/// Marks a node that catches touches only to pass them on, so that `findButtons` sees through it.
class TouchRelay {
public:
    virtual ~TouchRelay() = default;

    /// Null while it passes them to nobody.
    [[nodiscard]] virtual const engine::Node* relayTarget() const = 0;
};

}  // namespace qz
