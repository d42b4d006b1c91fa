#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/RuntimeEvents.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

class QZTransitionImproved;
struct UiContext;

struct PowerBarParams {
    /// Any image: a frame of a sheet, a file with its size, or a builder.
    ImageSource backgroundImage{};
    ImageSource markerImage{};
    double markerInsetLeft = 0;
    double markerInsetTop = 0;
    double markerInsetRight = 0;
    double markerInsetBottom = 0;
    /// Units per ms; above 0.
    double speed = 0.25;
    /// The end-to-end moves of a run.
    int animationTimes = 10;
    /// Only the signs count. By default from the top down.
    engine::Vec2 orientation{0, 1};
};

class QZPowerBar;

enum class PowerBarPhase { Start, Pause, Resume, Stop };

/// What a power bar reports, with its value at that moment.
struct PowerBarEvent {
    QZPowerBar* target = nullptr;
    PowerBarPhase phase = PowerBarPhase::Start;
    double value = 0;
};

/// Every power bar's reports, application-wide.
inline const engine::RuntimeEvent<PowerBarEvent> kPowerBarEvent{"powerBar"};

/// A marker that swings between the two ends of a bar, and reads as a value from 0 at its start end to 100
/// at its far end.
class QZPowerBar final : public engine::Group, public ImprovedTransitionControls {
public:
    QZPowerBar(const UiContext& ui, const PowerBarParams& params);

    /// Swings the marker `animationTimes` times, alternately to the far end and back. After `finalCount`
    /// swings are left, it goes to `finalValue` instead, if given, and stops.
    void start(std::optional<int> finalCount = {}, std::optional<double> finalValue = {});
    /// Makes `legs` fewer swings, then goes to the value and stops.
    void startWithValue(double value, int legs = 0);
    void pause();
    void resume();
    /// The marker stays where it is.
    void stop();
    /// Puts the marker on its start end at once, silently.
    void reset();
    /// Puts the marker on the value at once, silently; a swing goes on.
    void setValue(double value);
    [[nodiscard]] double getValue() const;
    /// Not clamped.
    [[nodiscard]] engine::Vec2 getMarkerPositionForValue(double value) const;
    void animateMarker(engine::Vec2 to, std::function<void()> onComplete = {});

    [[nodiscard]] engine::Node& marker() const { return *marker_; }
    [[nodiscard]] engine::Vec2 initialPosition() const { return initial_; }
    [[nodiscard]] engine::Vec2 finalPosition() const { return final_; }

private:
    void step(bool forward);
    void report(PowerBarPhase phase);

    engine::RuntimeEvents& runtime_;
    QZTransitionImproved& transitions_;
    engine::NodePtr marker_;
    engine::Vec2 initial_;
    engine::Vec2 final_;
    double speed_;
    int animationTimes_;
    int count_ = 0;
    std::optional<int> finalCount_;
    std::optional<double> finalValue_;
};

}  // namespace qz
