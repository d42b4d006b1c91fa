#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"

namespace qz {

/// Any text of the library: bitmap or system font, plain, shadowed or counting. It answers `text`, `setText`
/// and `setFillColor`, and is anchored by its whole box.
class Text : public SelfTintingGroup, public engine::TextContent {
protected:
    explicit Text(engine::Display& display) : SelfTintingGroup(display) { setAnchorChildren(true); }
};

using TextPtr = std::shared_ptr<Text>;

/// A text that is shown by another text inside it.
class WrappedText : public Text {
public:
    /// Takes the place of `shown`, a text of any kind, with its position, anchor and colour.
    WrappedText(engine::Display& display, engine::NodePtr shown);

    [[nodiscard]] const std::string& text() const override { return content_.text(); }
    void setText(std::string_view text) override { content_.setText(text); }

    [[nodiscard]] engine::Node& main() const { return *main_; }

protected:
    void applyFillColor(const engine::Color& color) override { main_->setFillColor(color); }

private:
    engine::NodePtr main_;
    engine::TextContent& content_;
};

}  // namespace qz
