#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLooks.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// The push button that styles are built into; `WidgetLibrary::newButton` makes one. It is anchored as a
/// whole, and swallows every touch, even while it is disabled.
class WidgetButton final : public SelfTintingGroup, public Tappable {
public:
    /// The options have been completed from `theme` and checked.
    WidgetButton(engine::Engine& engine, QZText& texts, WidgetLookKind kind, WidgetButtonOptions options,
                 const ButtonTheme& theme);

    [[nodiscard]] const std::string& id() const { return id_; }
    /// Whether the pressed look shows.
    [[nodiscard]] bool isOver() const { return over_; }

    /// Null for a button without a look.
    [[nodiscard]] Text* label() const { return label_.get(); }
    [[nodiscard]] std::string getLabel() const { return label_ ? label_->text() : std::string(); }
    void setLabel(std::string_view text);
    /// Only a shape has a stroke.
    void setStrokeColor(const engine::Color& color);

    /// Changes neither the look nor a touch that is held.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Lets go of the held touch without any callback.
    void loseFocus();

    [[nodiscard]] const engine::Node& face() const override { return *this; }
    [[nodiscard]] bool takesTaps() const override { return enabled_; }

    WidgetButtonCallbacks callbacks;

private:
    /// Tints the pictures, or the label of a button that has none.
    void applyFillColor(const engine::Color& color) override;

    void addLabel(QZText& texts, const std::string& text);
    void alignLabel();
    void addExtraContent();
    void setState(bool over);

    void manageButtonTouch(const engine::TouchEvent& touch);
    void follow(bool over);
    void release();
    void fadeLabel(double alpha);

    engine::Engine& engine_;
    std::string id_;
    WidgetLabelStyle labelStyle_;
    ExtraContent extraContent_;
    std::unique_ptr<WidgetLook> look_;
    TextPtr label_;
    engine::Tween labelFade_;
    bool fadesWithTouch_;
    bool fadesOnLosingFocus_;
    bool enabled_;
    bool over_ = false;
    bool hasFocus_ = false;
};

}  // namespace qz
