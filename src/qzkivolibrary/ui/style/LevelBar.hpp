#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Callback.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"
#include "qzkivolibrary/ui/style/BarSound.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

struct CoreContext;
class QZStyle;
class StyleSheet;

/// A level label followed by a bar whose fill slides in under a mask.
struct LevelBarStyle {
    static constexpr std::string_view kKind = "levelBar";

    StyleRef<TextStyle> text;  ///< looked up in the default stylesheet
    ImageSource background;
    ImageSource fill;
    std::string mask;  ///< the file of the mask that clips the fill
};

struct LevelBarParams {
    StyleRef<LevelBarStyle> style = kFirstStyle;
    const StyleSheet* styleSheet = nullptr;
    std::string levelStringFormat = "LEVEL %02d";
    int initialLevel = 1;
    double initialPercent = 0;
    std::optional<double> x{};  ///< the screen's centre by default
    std::optional<double> y{};
    double xOffset = 5;   ///< from the label's right edge to the background's left edge
    double yOffset = -3;  ///< from the label's centre line to the background's
    double minX = 0;      ///< the fill's x at 0 % and at 100 %
    double maxX = 0;
};

/// A move of the fill to a percentage.
struct BarFill {
    double percent = 0;
    Callback<> callback{};
    BarSoundPtr sound{};  ///< plays while the fill moves
    double soundVolume = 1;
    bool notAnimated = false;
    double timeFactor = 12;  ///< ms a percentage point
    Callback<> onStart{};    ///< when the request starts running
};

/// A fill to 100 %, the next level's label and a drop back to 0 %.
struct BarLevelUp {
    int level = 1;
    Callback<> callback{};
    BarSoundPtr sound{};  ///< plays when the bar is full
    double soundVolume = 1;
    BarSoundPtr barSound{};  ///< plays while the bar fills
    double barSoundVolume = 1;
    Callback<> onStart{};
};

/// A level bar. It moves its fill at a fixed speed a percentage point; requests that come while it moves wait
/// in a queue and run in turn.
///
/// A completion runs either the request's own callback or, for a request without one, the oldest queued
/// request. So after a request with a callback, the queue waits for a later request without one.
class LevelBar : public engine::Group, public TimerControls {
public:
    LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params);

    [[nodiscard]] static std::shared_ptr<LevelBar> create(const CoreContext& core, QZStyle& style,
                                                          const LevelBarParams& params);

    [[nodiscard]] std::string levelString(int level) const;
    /// Keeps the label's place and anchors.
    void setLevelString(int level);

    void setPercentComplete(BarFill fill);
    void setPercentComplete(double percent, Callback<> callback = {});
    void levelUp(const BarLevelUp& levelUp);
    void levelUp(int level, Callback<> callback = {});

    void addCallbackToActionBuffer(std::function<void()> request);
    /// Empty when nothing waits.
    std::function<void()> getCallbackFromActionBuffer();

    /// Also pauses and resumes the bar's sounds.
    void pause();
    void resume();
    /// Ends the fill without its completion. The bar is idle afterwards.
    void stop();
    void stopAllSounds();

    [[nodiscard]] engine::Node& levelTextLabel() const { return *label_; }
    [[nodiscard]] engine::Node& fill() const { return *fill_; }
    [[nodiscard]] double minX() const { return minX_; }
    [[nodiscard]] double maxX() const { return maxX_; }
    [[nodiscard]] std::optional<double> currentPercent() const { return currentPercent_; }
    [[nodiscard]] bool isBusy() const { return isBusy_; }
    [[nodiscard]] ImprovedTransitionControls& transitions() { return transitions_; }

protected:
    /// Where an earlier bar behaves otherwise.
    struct Dialect {
        /// The first percentage moves as any other, so the bar is busy until the next frame.
        bool animatesFirstPercent = false;
        /// A sound played again is not listed again.
        bool keepsSoundsOnce = false;
    };
    LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params, Dialect dialect);

    /// The box round the bar as it was made: one round what it holds now would move the bar as it fills.
    [[nodiscard]] engine::Transform anchoring() const override { return Group::anchoring() * centring_; }

private:
    void keepSound(const BarSoundPtr& sound);

    Dialect dialect_;
    QZTransitionImproved& tweens_;
    std::string levelStringFormat_;
    engine::NodePtr label_;
    engine::NodePtr fill_;
    engine::Transform centring_;
    double minX_;
    double maxX_;
    std::optional<double> currentPercent_;
    bool isBusy_ = false;
    std::deque<std::function<void()>> actionBuffer_;
    std::vector<BarSoundPtr> sounds_;
    ImprovedTransitionControls transitions_{this};
};

}  // namespace qz
