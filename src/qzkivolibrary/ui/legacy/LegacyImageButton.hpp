#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/ui/legacy/ByteColor.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"

namespace engine {
class Input;
}

namespace qz {

class LegacyImageButton;
class QZUI;

struct LegacyButtonEvent {
    enum class Phase { Press, Release };

    Phase phase = Phase::Press;
    LegacyImageButton& target;
    std::string id;
    /// From the top-left corner of the button's content bounds.
    engine::Vec2 point;
};

struct LegacyButtonParams {
    /// A display object, which keeps its position, or the path of an image file.
    using Source = std::variant<engine::NodePtr, std::string>;

    Source defaultSrc;
    /// The size at which a file is shown; its own when this is zero.
    engine::Size defaultSize;
    Source overSrc;
    engine::Size overSize;
    std::optional<double> overAlpha;
    std::optional<double> overScale;

    std::optional<std::string> text;
    /// The label comes from `createBitmapLabel`, and takes `fontScale` in place of a size, colour and emboss.
    bool isBitmapFont = false;
    std::string font{engine::Fonts::kDefaultBold};
    double size = 20;
    ByteColor textColor;
    double offsetX = 0;
    double offsetY = 0;
    bool emboss = false;
    double fontScale = 1;

    /// Each answers whether the touch was handled. `onEvent` is called in place of the other two.
    std::function<bool(const engine::TouchEvent&)> onPress;
    std::function<bool(const engine::TouchEvent&)> onRelease;
    std::function<bool(const LegacyButtonEvent&)> onEvent;

    double x = 0;
    double y = 0;
    std::string id;
};

/// Two images, of which the second shows while the button is pressed, under an optional label.
class LegacyImageButton final : public engine::Group, public Tappable {
public:
    /// The sources in `params` are not read: `QZUI::newButton` has made the two images from them.
    LegacyImageButton(QZUI& builders, engine::Input& input, engine::NodePtr defaultImage,
                      engine::NodePtr overImage, LegacyButtonParams params);

    /// An inactive button lets touches through.
    [[nodiscard]] bool isActive() const { return active_; }
    void setActive(bool active);
    [[nodiscard]] bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    /// While selected, the two images swap roles.
    [[nodiscard]] bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    /// Whether it holds a touch that began on it.
    [[nodiscard]] bool isFocus() const { return focus_; }

    void setText(std::string_view text);
    /// Each is null until there is one.
    [[nodiscard]] Text* label() const { return label_.get(); }
    [[nodiscard]] Text* shadow() const { return shadow_.get(); }
    [[nodiscard]] Text* highlight() const { return highlight_.get(); }
    [[nodiscard]] Text* getBitmapText() const { return params_.isBitmapFont ? label() : nullptr; }

    [[nodiscard]] const engine::Node& face() const override { return *this; }
    [[nodiscard]] bool takesTaps() const override { return active_; }

private:
    bool touch(const engine::TouchEvent& event);
    bool report(LegacyButtonEvent::Phase phase, const engine::TouchEvent& event);
    void loseFocus();
    void buildLabel(std::string_view text);
    TextPtr addLabelCopy(std::string_view text, double shift, const engine::Color& color);

    QZUI& builders_;
    engine::Input& input_;
    LegacyButtonParams params_;
    engine::NodePtr defaultImage_;
    engine::NodePtr overImage_;
    TextPtr highlight_;
    TextPtr shadow_;
    TextPtr label_;
    engine::Handle touches_;
    bool active_ = true;
    bool pressed_ = false;
    bool selected_ = false;
    bool focus_ = false;
};

}  // namespace qz
