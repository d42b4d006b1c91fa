#pragma once

#include <string>
#include <string_view>

#include "engine/display/Node.hpp"
#include "engine/render/Fonts.hpp"

namespace engine {

struct TextOptions {
    std::string text{};
    std::string font{};  ///< see `Fonts`; an unknown one draws in the default
    double fontSize = 16;
    double width = 0;   ///< lines wrap at it; 0 for as wide as the longest line
    double height = 0;  ///< the text is cut off at it; 0 for as high as its lines
    TextAlign align = TextAlign::Left;
};

/// Text in a system font, painted at the screen's real density. White until given a fill colour.
class Text : public Node, public TextContent {
public:
    Text(Display& display, TextOptions options);

    [[nodiscard]] const std::string& text() const override { return options_.text; }
    void setText(std::string_view text) override;
    [[nodiscard]] double fontSize() const { return options_.fontSize; }
    void setFontSize(double fontSize);

    /// Sets the box that the text wraps in.
    void setSize(Size size) override;
    [[nodiscard]] std::optional<Box> localBounds() const override {
        return Box::around({}, texture_->size());
    }

protected:
    void draw(DrawList& list, const DrawState& state) const override;

private:
    friend class Display;  // sets every text again when the screen's density changes

    void typeset();

    TextOptions options_;
    TexturePtr texture_;
};

}  // namespace engine
