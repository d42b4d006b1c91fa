#pragma once

#include <string_view>

#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

/// A border over a background, laid out round the group's origin.
class Box final : public engine::Group {
public:
    /// Either may be null.
    Box(engine::Display& display, engine::NodePtr background, engine::GroupPtr border);

    [[nodiscard]] engine::Node* background() const { return background_.get(); }
    [[nodiscard]] engine::Group* border() const { return border_.get(); }

private:
    engine::NodePtr background_;
    engine::GroupPtr border_;
};

/// A label over a background, anchored as a whole.
class Captioned : public engine::Group {
public:
    Captioned(engine::Display& display, engine::NodePtr background, TextPtr label);

    [[nodiscard]] engine::Node& background() const { return *background_; }
    [[nodiscard]] Text& label() const { return *label_; }

private:
    engine::NodePtr background_;
    TextPtr label_;
};

class Header final : public Captioned {
public:
    using Captioned::Captioned;

    void setText(std::string_view text) { label().setText(text); }
};

class Holder final : public Captioned {
public:
    using Captioned::Captioned;

    /// The label keeps its position and its anchor.
    void setValue(std::string_view text) { label().setText(text); }
};

}  // namespace qz
