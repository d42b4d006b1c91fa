#pragma once

#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

/// A text with copies of itself behind it. Its fill colour is that of the main text alone.
class ShadowText final : public WrappedText {
public:
    /// Each shadow lies behind the ones before it.
    ShadowText(engine::Display& display, TextPtr main, std::vector<TextPtr> shadows);

    void setText(std::string_view text) override;
    void setShadowTextColor(const engine::Color& color);

    [[nodiscard]] const std::vector<TextPtr>& textShadows() const { return textShadows_; }

private:
    std::vector<TextPtr> textShadows_;
};

}  // namespace qz
