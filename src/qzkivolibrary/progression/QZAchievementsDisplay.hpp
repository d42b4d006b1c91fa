#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/progression/QZAchievementsManager.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/ReferencePoint.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

class QZFB;
class QZGameNetwork;

enum class BannerAnimationType { None, Move };

/// How a banner moves. What is absent takes the default's value.
struct BannerAnimation {
    std::optional<BannerAnimationType> animationType{};
    /// Milliseconds.
    std::optional<double> animationTime{};
    std::optional<double> animationDelay{};
    std::optional<double> x{};
    std::optional<double> y{};
    std::function<void(engine::Node& banner)> onStart{};
    std::function<void(engine::Node& banner)> onComplete{};
};

/// Box and text styles by name. A banner's style that names an entry here is drawn with that entry.
struct AchievementsStylesheet {
    std::map<std::string, ImageStyle, std::less<>> box{};
    std::map<std::string, TextStyle, std::less<>> text{};
};

/// A style itself, or the name of one in the display's stylesheet.
template <class Style>
using BannerStyle = std::variant<Style, std::string>;

struct BannerText {
    std::optional<BannerStyle<TextStyle>> style{};
    double xOffset = 0;
    double yOffset = 0;
    /// When given, takes the place of the anchor below.
    std::optional<ReferencePoint> referencePoint{};
    double anchorX = 0.5;
    double anchorY = 0.5;
    double width = 0;
    double height = 0;
    TextAlign align = TextAlign::Left;
};

struct AchievementsDisplayParams {
    /// Where a banner is put before it moves in; by default just above the top edge, in the middle.
    std::optional<double> notificationX{};
    std::optional<double> notificationY{};
    /// Resolves the styles given by name; a name it lacks, like any name without one, draws the default.
    std::shared_ptr<const AchievementsStylesheet> stylesheet{};
    /// The plaque and the medal, frames of the library's banner sheet by default.
    std::optional<BannerStyle<ImageStyle>> box{};
    std::optional<ImageStyle> image{};
    double boxWidth = 200;
    double boxHeight = 50;
    BannerText title{.xOffset = 18, .yOffset = -8, .width = 140, .height = 0};
    BannerText description{.xOffset = 18, .yOffset = 9, .width = 140, .height = 0};
    double imageXOffset = -70;
    double imageYOffset = 0;
    /// Of the content within the banner; a reference point, when given, takes the place of the anchor.
    std::optional<ReferencePoint> referencePoint{};
    double anchorX = 0.5;
    double anchorY = 0.5;
    double notificationXOffset = 0;
    double notificationYOffset = 0;
    /// By default down by 50 in a second, and back up after half a second.
    BannerAnimation animateIn{};
    BannerAnimation animateOut{};
    bool displayNotification = true;
};

/// Shows each newly completed achievement as a banner that slides in at the top of the screen, rests and
/// slides out. One is on screen at a time; the others wait in order.
class QZAchievementsDisplay final : public engine::Group {
public:
    /// Starts listening to "achievements" at once. `manager`, when given, is told whether the game network
    /// should show banners of its own.
    QZAchievementsDisplay(const UiContext& ui, AchievementsDisplayParams params = {},
                          QZAchievementsManager* manager = nullptr);

    void displayAchievements(const std::vector<Achievement>& achievements);
    /// Now when none is on screen, else after the others.
    void displayAchievement(const Achievement& achievement);
    /// Moves the banner on screen out, from where it is, and shows the next.
    void hideAchievement();
    [[nodiscard]] engine::GroupPtr newNotificationForAchievement(const Achievement& achievement) const;
    void setDisplayNotification(bool flag);
    [[nodiscard]] bool displayNotification() const { return params_.displayNotification; }
    void enqueueAchievement(const Achievement& achievement) { queue_.push_back(achievement); }
    std::optional<Achievement> dequeueAchievement();
    void checkAchievementsQueue();
    /// Stops listening, for good. A banner that is moving goes on.
    void onStop() { listener_ = {}; }

    [[nodiscard]] const std::deque<Achievement>& queue() const { return queue_; }
    [[nodiscard]] const engine::GroupPtr& notification() const { return notification_; }

private:
    void onEvent(const AchievementsEvent& event);
    void animate(engine::Node& banner, const BannerAnimation& animation, std::function<void()> then);

    const UiContext& ui_;
    AchievementsDisplayParams params_;
    QZAchievementsManager* manager_;
    std::deque<Achievement> queue_;
    engine::GroupPtr notification_;
    engine::Tween transition_;
    engine::Handle listener_;
};

/// Reports each completed achievement that has a game-network key to the game network, and hands the
/// social client the address of one that has one while the player is logged in there.
class QZAchievementsReporter {
public:
    /// `social` may be null, when the app has no social client.
    QZAchievementsReporter(engine::RuntimeEvents& events, QZGameNetwork& network,
                           const QZFB* social = nullptr);

    void init();
    void shutdown() { listener_ = {}; }

private:
    engine::RuntimeEvents& events_;
    QZGameNetwork& network_;
    const QZFB* social_;
    engine::Handle listener_;
};

}  // namespace qz
