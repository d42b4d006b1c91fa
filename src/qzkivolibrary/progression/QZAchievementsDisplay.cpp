/*
 * Shows completed achievements as banners, one at a time, and separately reports them to the game
 * network and the social client. Both classes listen for the same achievements event and do not
 * depend on each other. The display's constructor fills the gaps in its parameters, and later
 * methods read those values unchecked. A banner moves in, waits, moves out and is removed, and
 * then the next achievement is taken from the queue; `notification_` is set for all of that time
 * and marks the display as busy.
 */
#include "qzkivolibrary/progression/QZAchievementsDisplay.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// The distance from the top edge of the screen. With that edge at 0, a banner starts at -25, comes
// to rest at 25 and leaves to -25 by default.
constexpr double kMargin = 25;
const engine::Color kTitleColor{0.53, 0.004, 0.25, 1};  // the raspberry's line
const engine::Color kDescriptionColor{0.33, 0.004, 0.2, 1};

// Fills field by field, so an animation given with only a time keeps that time and takes the rest
// from the defaults. The callbacks stay as given, set or not.
BannerAnimation completed(const BannerAnimation& given, const BannerAnimation& defaults) {
    BannerAnimation animation = given;
    if (!animation.animationType) animation.animationType = defaults.animationType;
    if (!animation.animationTime) animation.animationTime = defaults.animationTime;
    if (!animation.animationDelay) animation.animationDelay = defaults.animationDelay;
    if (!animation.x) animation.x = defaults.x;
    if (!animation.y) animation.y = defaults.y;
    return animation;
}

/// The style named in the stylesheet, the style given, or else the default.
template <class Style>
Style resolved(const std::optional<BannerStyle<Style>>& given,
               const std::map<std::string, Style, std::less<>>* category, const Style& fallback) {
    // A name that the stylesheet lacks, or a name without a stylesheet, quietly gives the
    // fallback.
    if (!given) return fallback;
    if (const auto* style = std::get_if<Style>(&*given)) return *style;
    const auto& name = std::get<std::string>(*given);
    if (category) {
        if (const auto entry = category->find(name); entry != category->end()) return entry->second;
    }
    return fallback;
}

// A reference point overrides both anchors; without one they stay as the parameters gave them.
void anchorFromReferencePoint(std::optional<ReferencePoint> point, double& anchorX, double& anchorY) {
    if (!point) return;
    const engine::Vec2 anchor = convertReferencePointConstantsToAnchor(*point);
    anchorX = anchor.x;
    anchorY = anchor.y;
}

}  // namespace

// `manager` may be null; then there is no other banner to switch off.
QZAchievementsDisplay::QZAchievementsDisplay(const UiContext& ui, AchievementsDisplayParams params,
                                             QZAchievementsManager* manager)
    : Group(ui.engine.display), ui_(ui), params_(std::move(params)), manager_(manager) {
    const ScreenDimensions& screen = ui_.screen;
    params_.notificationX = params_.notificationX.value_or(screen.centerX);
    params_.notificationY = params_.notificationY.value_or(screen.screenTop - kMargin);
    const SheetPaths sheet =
        SheetPaths::in(ui_.configQZ.libAssetsFolder + "QZAchievements/", "QZAchievements");
    const AchievementsStylesheet* stylesheet = params_.stylesheet.get();
    // From here on the box holds a style and no longer a name, which `std::get<ImageStyle>` relies
    // on when a banner is built. The same goes for the two text styles below.
    params_.box =
        resolved(params_.box, stylesheet ? &stylesheet->box : nullptr, ImageStyle{"banner_plaque", sheet});
    if (!params_.image) params_.image = ImageStyle{"banner_medal", sheet};
    const std::string font(engine::Fonts::kDefault);
    const auto* texts = stylesheet ? &stylesheet->text : nullptr;
    params_.title.style = resolved(params_.title.style, texts, TextStyle{font, 13, kTitleColor});
    params_.description.style =
        resolved(params_.description.style, texts, TextStyle{font, 10, kDescriptionColor});
    anchorFromReferencePoint(params_.title.referencePoint, params_.title.anchorX, params_.title.anchorY);
    anchorFromReferencePoint(params_.description.referencePoint, params_.description.anchorX,
                             params_.description.anchorY);
    anchorFromReferencePoint(params_.referencePoint, params_.anchorX, params_.anchorY);
    params_.animateIn = completed(
        params_.animateIn, {BannerAnimationType::Move, 1000, 0, screen.centerX, screen.screenTop + kMargin});
    // The delay of 500 is how long the banner rests on the screen, since leaving starts as soon as
    // it has come in.
    params_.animateOut = completed(params_.animateOut, {BannerAnimationType::Move, 1000, 500, screen.centerX,
                                                        screen.screenTop - kMargin});
    // Goes through the setter although the value stays the same, so that the manager learns of it.
    setDisplayNotification(params_.displayNotification);
    // Comes last, so that an event finds the parameters complete.
    listener_ = ui_.engine.runtime.listen(kAchievementsEvent,
                                          [this](const AchievementsEvent& event) { onEvent(event); });
}

// With an idle display and moving banners, a list of three shows the first and queues the other
// two.
void QZAchievementsDisplay::displayAchievements(const std::vector<Achievement>& achievements) {
    for (const Achievement& achievement : achievements) displayAchievement(achievement);
}

void QZAchievementsDisplay::displayAchievement(const Achievement& achievement) {
    // A banner on its way out still counts, so two are never shown together.
    if (notification_) return enqueueAchievement(achievement);
    notification_ = newNotificationForAchievement(achievement);
    notification_->setPosition({*params_.notificationX, *params_.notificationY});
    insert(notification_);
    animate(*notification_, params_.animateIn, [this] { hideAchievement(); });
}

// When this is called while the banner is still coming in, the movement out replaces the one in,
// whose completion is then not called, so the banner is not hidden twice.
void QZAchievementsDisplay::hideAchievement() {
    if (!notification_) return;
    animate(*notification_, params_.animateOut, [this] {
        // `notification_` must be empty before the queue is checked; otherwise the next
        // achievement would go back into the queue and no movement would be left to bring it out.
        // The local pointer keeps the banner alive while it is removed.
        const engine::GroupPtr banner = std::exchange(notification_, nullptr);
        banner->removeSelf();
        checkAchievementsQueue();
    });
}

// Builds a plaque and, beside it in the banner, a group with the texts and the medal. It neither
// shows the banner nor changes the display's state.
engine::GroupPtr QZAchievementsDisplay::newNotificationForAchievement(const Achievement& achievement) const {
    const AchievementInfo& info = achievement.info;
    auto banner = std::make_shared<engine::Group>(ui_.engine.display);
    auto plaque = ui_.style.newImage(std::get<ImageStyle>(*params_.box));
    plaque->setSize({params_.boxWidth, params_.boxHeight});
    banner->insert(plaque);

    auto content = std::make_shared<engine::Group>(ui_.engine.display);
    const auto addText = [&](const std::optional<std::string>& label, const auto& options,
                             const BannerText& text) {
        // An achievement without a title or a description gets no text for it, and the other parts
        // keep their places.
        if (!label) return;
        TextParams params{.label = *label,
                          .style = std::get<TextStyle>(*text.style),
                          .x = text.xOffset,
                          .y = text.yOffset,
                          .width = text.width,
                          .height = text.height,
                          .align = text.align,
                          .anchorX = text.anchorX,
                          .anchorY = text.anchorY,
                          .localize = true};
        for (const auto& [key, value] : options) params.labelOptions.variables.emplace(key, value);
        content->insert(ui_.style.newText(params));
    };
    addText(info.title, info.titleOptions, params_.title);
    addText(info.description, info.descriptionOptions, params_.description);
    if (info.image) {
        // Only the frame's name comes from the achievement. The sheet and the other settings stay
        // those of the default image, so the name has to be a frame of that sheet.
        ImageStyle image = *params_.image;
        image.name = *info.image;
        auto medal = ui_.style.newImage(image);
        medal->setPosition({params_.imageXOffset, params_.imageYOffset});
        content->insert(medal);
    }
    content->setAnchorChildren(true);
    // The anchor and the offsets move the texts and the medal together; the plaque lies outside
    // this group and stays where it is.
    content->setAnchor({params_.anchorX, params_.anchorY});
    content->setPosition({params_.notificationXOffset, params_.notificationYOffset});
    banner->insert(content);
    return banner;
}

// The manager's own banner is on exactly when this display is off, so that an achievement is not
// shown twice. Switching off leaves the current banner and the queue alone.
void QZAchievementsDisplay::setDisplayNotification(bool flag) {
    params_.displayNotification = flag;
    if (manager_) manager_->setShowBanner(!flag);
}

std::optional<Achievement> QZAchievementsDisplay::dequeueAchievement() {
    if (queue_.empty()) return std::nullopt;
    Achievement first = std::move(queue_.front());
    queue_.pop_front();
    return first;
}

void QZAchievementsDisplay::checkAchievementsQueue() {
    // Takes one achievement for each banner that has gone; the rest wait until that one has gone
    // too.
    if (auto next = dequeueAchievement()) displayAchievement(*next);
}

void QZAchievementsDisplay::onEvent(const AchievementsEvent& event) {
    // The flag is read at each event, so a change applies from the next event on. It does not hold
    // back direct calls of the display methods.
    if (!params_.displayNotification || event.phase != kAchievementsPhaseCompleted) return;
    displayAchievements(event.achievements);
}

// Moves the banner and then runs `then`, which carries the sequence on to its next step.
void QZAchievementsDisplay::animate(engine::Node& banner, const BannerAnimation& animation,
                                    std::function<void()> then) {
    // Any other type skips the movement, its delay and its callbacks, and runs the next step
    // before this method returns.
    if (animation.animationType != BannerAnimationType::Move) {
        transition_ = {};
        then();
        return;
    }
    engine::TweenParams tween{.time = *animation.animationTime, .delay = *animation.animationDelay};
    // The reference stays good because `notification_` owns the banner until the movement out has
    // completed.
    if (animation.onStart) tween.onStart = [&banner, onStart = animation.onStart] { onStart(banner); };
    tween.onComplete = [&banner, onComplete = animation.onComplete, then = std::move(then)] {
        // The given callback runs before `then`, which may remove the banner that the callback
        // receives.
        if (onComplete) onComplete(banner);
        then();
    };
    // A new movement takes the place of the one under way, whose callbacks are not called.
    transition_ = ui_.engine.tweens.start(
        banner, engine::tracksTo(banner, {.x = animation.x, .y = animation.y}), std::move(tween));
}

QZAchievementsReporter::QZAchievementsReporter(engine::RuntimeEvents& events, QZGameNetwork& network,
                                               const QZFB* social)
    : events_(events), network_(network), social_(social) {
    init();
}

void QZAchievementsReporter::init() {
    // Reports completed achievements whether or not the display shows them.
    listener_ = events_.listen(kAchievementsEvent, [this](const AchievementsEvent& event) {
        if (event.phase != kAchievementsPhaseCompleted) return;
        for (const Achievement& achievement : event.achievements) {
            // The two addressees are independent: an achievement without an ID is not unlocked on
            // the network but can still go to the social client.
            if (achievement.achievementID) {
                // An event that does not say whether to show a banner asks the network for none.
                network_.unlockAchievement(*achievement.achievementID, {}, event.showBanner.value_or(false));
            }
            // The social network takes no achievements, so the client sends nothing for the address.
            if (achievement.facebookURL && social_ && social_->didLogin()) {
                social_->completeAchievement(*achievement.facebookURL);
            }
        }
    });
}

}  // namespace qz
