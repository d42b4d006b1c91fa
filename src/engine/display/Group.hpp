#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/display/Node.hpp"

namespace engine {

/// Makes a node that is in no group yet. `display` is passed first when the constructor takes it.
template <std::derived_from<Node> T, class... Args>
[[nodiscard]] std::shared_ptr<T> makeNode(Display& display, Args&&... args) {
    if constexpr (std::constructible_from<T, Display&, Args...>) {
        return std::make_shared<T>(display, std::forward<Args>(args)...);
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

/// A node that owns other nodes and draws them in order, the last on top.
class Group : public Node {
public:
    using Node::Node;
    ~Group() override;

    /// Makes a node on top of this group's children. Usable from a derived class's constructor.
    template <std::derived_from<Node> T, class... Args>
    std::shared_ptr<T> add(Args&&... args) {
        return insert(makeNode<T>(display(), std::forward<Args>(args)...));
    }

    /// Puts `child` on top, taking it from the group that it was in. Its local position stays.
    /// Throws for a removed child; a child put into a removed group is removed.
    void insert(Node& child) { insert(children_.size(), child); }
    /// Likewise at `index`, where 0 is at the back and anything past the end is on top.
    void insert(std::size_t index, Node& child);
    template <std::derived_from<Node> T>
    std::shared_ptr<T> insert(std::shared_ptr<T> child) {
        insert(*child);
        return child;
    }

    /// Restacks so that `order` lies on top, its last element uppermost: the same as inserting each in turn,
    /// but next to free when they lie so already.
    void stackOnTop(std::span<Node* const> order);
    void removeChildren();

    /// Back to front. Copy it before a loop that may change the group.
    [[nodiscard]] const std::vector<NodePtr>& children() const { return children_; }
    [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
    [[nodiscard]] std::optional<std::size_t> indexOf(const Node& child) const;

    /// A group ignores its anchor until this is set; then the box round its children is anchored as a whole.
    void setAnchorChildren(bool anchorChildren);

    [[nodiscard]] Size size() const override;
    /// Stretches the children about the group's origin; `scale()` stays as it is.
    void setSize(Size size) override;
    [[nodiscard]] std::optional<Box> localBounds() const override;
    [[nodiscard]] Group* asGroup() final { return this; }
    [[nodiscard]] const Group* asGroup() const final { return this; }

protected:
    void draw(DrawList& list, const DrawState& state) const override;
    [[nodiscard]] Transform anchoring() const override;

private:
    friend class Node;

    void release(Node& child);
    void childrenChanged();

    std::vector<NodePtr> children_;
    Vec2 stretch_{1, 1};
    mutable std::optional<Box> bounds_;
    mutable bool boundsStale_ = true;
    bool anchorChildren_ = false;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
