#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

struct UiContext;

/// Also the order of the buttons, back to front.
enum class DPadDirection { Left, Up, Right, Down };
/// "kDPadLeft", "kDPadUp", "kDPadRight" or "kDPadDown".
[[nodiscard]] std::string_view dPadDirectionName(DPadDirection direction);

enum class DPadPhase { Pressed, Moved, Released };
[[nodiscard]] std::string_view dPadPhaseName(DPadPhase phase);

struct DPadEvent {
    DPadPhase phase = DPadPhase::Pressed;
    const engine::Node* target = nullptr;  ///< the pad; for a repeat, the repeating button
    std::string button;                    ///< the id of the button
};

/// Sent for each press, move and release on a pad, and for each repeat of a held button.
inline const Signal<void(const DPadEvent&)> kDPadEvent{"dPad"};

struct DPadButtonParams {
    SheetPaths sheet;
    std::string defaultImageName;  ///< the frame of the released look
    std::string overImageName;     ///< the frame of the pressed look
    double xButtonOffset = 0;      ///< from the pad's centre
    double yButtonOffset = 0;
    std::optional<engine::Vec2> anchor;  ///< the button's box as a whole; the display's default without it
    std::string id;                      ///< reported in the events; the direction's name when empty
};

struct DPadParams {
    std::optional<engine::Vec2> position;  ///< 160 left of and 75 below the screen's centre without it
    double padding = 0;                    ///< touch margin round the pad
    std::optional<double> holdDelayTime;   ///< ms before a held button repeats; without it, none does
    std::optional<double> holdRefreshTime = 75;
    engine::Vec2 anchor{0.5, 0.5};
    /// By direction: left, up, right, down.
    std::array<DPadButtonParams, 4> buttons;
    ImageSource center;  ///< drawn below the buttons
};

/// One direction of a pad: the released look and, on top, the pressed one.
class DPadButton final : public engine::Group {
public:
    DPadButton(engine::Display& display, std::string id) : Group(display), id_(std::move(id)) {}

    void setPressed(bool pressed);
    [[nodiscard]] bool pressed() const { return pressed_; }
    [[nodiscard]] const std::string& id() const { return id_; }

private:
    friend class QZDPad;

    std::string id_;
    engine::NodePtr released_;
    engine::NodePtr over_;
    bool pressed_ = false;
};

/// A four-way pad. A finger anywhere on it selects the direction of the triangle it is in, and may slide
/// from one direction to another; several fingers may hold buttons at once, and the button pressed last
/// repeats after the hold delay. Multitouch is the owner's to switch on.
class QZDPad final : public engine::Group {
public:
    QZDPad(const UiContext& ui, const DPadParams& params);
    [[nodiscard]] static std::shared_ptr<QZDPad> create(const UiContext& ui, const DPadParams& params);

    void pressButton(DPadButton& button, engine::TouchId touchId);
    void releaseButton(engine::TouchId touchId);
    /// Sends nothing.
    void releaseAllButtons();
    /// From content coordinates; null outside the four triangles.
    [[nodiscard]] DPadButton* buttonAt(engine::Vec2 point);
    bool onButtonTouch(const engine::TouchEvent& event);

    void startHoldDelay();
    void stopHoldDelay();
    void resetHoldDelay();
    void startHoldRefresh();
    void stopHoldRefresh();
    /// Repeats the press of the button held last.
    void refresh();

    [[nodiscard]] DPadButton& button(DPadDirection direction) const;
    [[nodiscard]] const std::vector<DPadButton*>& pressedButtons() const { return pressedButtons_; }
    [[nodiscard]] const engine::Node& touchArea() const { return *touchArea_; }

private:
    void send(DPadPhase phase, const DPadButton& button, const engine::Node* target = nullptr);

    const UiContext& ui_;
    std::array<std::shared_ptr<DPadButton>, 4> buttons_;
    std::map<engine::TouchId, DPadButton*> focusedTouches_;
    std::vector<DPadButton*> pressedButtons_;  // in the order pressed; the last repeats
    engine::NodePtr touchArea_;
    std::optional<double> holdDelayTime_;
    std::optional<double> holdRefreshTime_;
    TimerControls timers_;
    engine::Handle touchListener_;
};

}  // namespace qz
