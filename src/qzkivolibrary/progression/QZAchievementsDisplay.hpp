#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/progression/QZAchievementsManager.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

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

struct BannerText {
    std::optional<TextStyle> style{};
    double xOffset = 0;
    double yOffset = 0;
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
    /// The plaque and the medal, frames of the library's banner sheet by default.
    std::optional<ImageStyle> box{};
    std::optional<ImageStyle> image{};
    double boxWidth = 200;
    double boxHeight = 50;
    BannerText title{.xOffset = 18, .yOffset = -8, .width = 140, .height = 0};
    BannerText description{.xOffset = 18, .yOffset = 9, .width = 140, .height = 0};
    double imageXOffset = -70;
    double imageYOffset = 0;
    /// Of the content within the banner.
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

/// Reports each completed achievement that has a game-network key to the game network.
class QZAchievementsReporter {
public:
    QZAchievementsReporter(engine::RuntimeEvents& events, QZGameNetwork& network);

    void init();
    void shutdown() { listener_ = {}; }

private:
    engine::RuntimeEvents& events_;
    QZGameNetwork& network_;
    engine::Handle listener_;
};

}  // namespace qz
