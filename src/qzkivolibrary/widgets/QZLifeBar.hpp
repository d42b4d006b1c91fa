#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

class QZLifeBar;
class CountingText;
class QZTransitionImproved;
struct UiContext;

/// What moves to show a segment's fraction.
enum class LifeBarAnimationKind { Move, MoveMask, ScaleFill, ScaleMask, Rotate };

/// The stored spelling of a kind, "kLifeBarAnimationMove" and so on.
[[nodiscard]] std::string_view nameOf(LifeBarAnimationKind kind);

/// Shows `fraction` on one segment, at once or animated, and calls `done` when it is there.
using LifeBarAnimationFunction = std::function<void(QZLifeBar& bar, std::size_t segment, double fraction,
                                                    bool animated, std::function<void()> done)>;
using LifeBarAnimation = std::variant<LifeBarAnimationKind, LifeBarAnimationFunction>;

struct LifeBarParams {
    struct Inset {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };
    static constexpr std::string_view kDefaultMask = "assets/General/mask_life_bar.png";

    ImageSource backgroundImage{};
    ImageSource foregroundImage{};
    /// The segments, the lowest first; at least one.
    std::vector<ImageSource> fillImages{};
    /// The file of the fill's mask; none when empty.
    std::string mask{kDefaultMask};
    double initialValue = 0;
    /// What one full segment is worth. With 0, every value shows the first segment empty.
    double barValue = 0;
    std::optional<double> totalValue{};
    double x = 0;
    double y = 0;
    /// The empty place moves by `left` and `top`, the full one back by `right` and `bottom`.
    Inset fillInset{};
    engine::Vec2 fillOffset{};
    engine::Vec2 fillScale{1, 1};
    engine::Vec2 maskScale{1, 1};
    engine::Vec2 fillAnchor{0.5, 0.5};
    /// Units, degrees or scale per ms. The scale kinds need it above 0.
    double speed = 1;
    /// Only the signs count, and for scaling whether a component is at least 0.01.
    engine::Vec2 orientation{1, 0};
    LifeBarAnimation animation = LifeBarAnimationKind::Move;
    std::string transition = "linear";
    double initialAngle = 0;
    double finalAngle = 0;
};

/// A value shown by segments over one another, each worth `barValue`, under a mask: the lower ones fill
/// completely and the top one partly. A change moves one segment after another.
class QZLifeBar final : public engine::Group, public ImprovedTransitionControls {
public:
    QZLifeBar(const UiContext& ui, LifeBarParams params);

    /// `onComplete` runs once the last segment is in place; at once when not animated.
    void setValue(double value, bool animated = false, std::function<void()> onComplete = {});
    void stop() { cancelAllTransitions(); }
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }

    /// The value last set, unclamped.
    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] const std::vector<engine::NodePtr>& fillImages() const { return fills_; }
    [[nodiscard]] engine::Group& fillGroup() const { return *fillGroup_; }
    [[nodiscard]] const LifeBarParams& params() const { return params_; }
    [[nodiscard]] engine::Vec2 initialPosition() const { return initial_; }
    [[nodiscard]] engine::Vec2 finalPosition() const { return final_; }

private:
    struct Step {
        std::size_t segment;
        double fraction;
        bool animated;
    };
    void run(std::vector<Step> steps, std::size_t next, std::function<void()> onComplete);
    void show(std::size_t segment, double fraction, bool animated, std::function<void()> done);
    void animate(engine::Node& target, const ImprovedTransitionParams& values, double time,
                 std::function<void()> done);

    QZTransitionImproved& transitions_;
    LifeBarParams params_;
    std::vector<engine::NodePtr> fills_;
    std::shared_ptr<engine::Group> fillGroup_;
    engine::Vec2 fillSize_;
    engine::Vec2 initial_;
    engine::Vec2 final_;
    double value_ = 0;
};

struct LabeledLifeBarParams {
    static constexpr std::string_view kDefaultMask = "assets/General/mask_loading_bar.png";

    /// Its position is the labeled bar's.
    LifeBarParams bar{.mask = std::string(kDefaultMask)};
    double totalValue = 0;
    StyleRef<TextStyle> labelStyle = kFirstStyle;
    engine::Vec2 labelOffset{};
    /// The counting value, then the total: printf formats, the first two of a text each.
    std::string labelFormat = "%s/%s";
    std::string valueLabelFormat = "%d";
    std::string totalLabelFormat = "%d";
    engine::Vec2 labelAnchor{0.5, 0.5};
};

/// A life bar with a label that counts to its value, over its total.
class QZLabeledLifeBar final : public engine::Group {
public:
    QZLabeledLifeBar(const UiContext& ui, LabeledLifeBarParams params);

    /// The label counts at the pace of the fill, a little faster.
    void setValue(double value, bool animated = false);
    /// These act on the label's count, then on the bar.
    void stop();
    void pause();
    void resume();

    [[nodiscard]] QZLifeBar& bar() const { return *bar_; }
    [[nodiscard]] CountingText& label() const { return *label_; }
    [[nodiscard]] const std::string& labelFormat() const { return format_; }

private:
    std::shared_ptr<QZLifeBar> bar_;
    std::shared_ptr<CountingText> label_;
    std::string format_;
};

}  // namespace qz
