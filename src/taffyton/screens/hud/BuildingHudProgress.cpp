/*
 * Builds and drives the panel of a building that has a Progress. The constructor assembles the
 * bar, the countdown and a button that starts hidden; activation then subscribes to announced
 * changes of state and to clock ticks, and entering reveals the button if there is something to
 * offer. Both signals move the same bar, and a press runs the pending action first or else pays
 * for a hurry. The building is held weakly, so handlers look it up anew and give up when it has
 * gone.
 */
#include "taffyton/screens/hud/BuildingHudProgress.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Geometry.hpp"
#include "engine/display/Display.hpp"
#include "engine/display/Group.hpp"
#include "engine/time/Easing.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/screens/hud/ScalableFill.hpp"

namespace taffyton {
namespace {

// Named so that both showStatus() and onDeactivated() can stop the same timer.
constexpr std::string_view kEllipsisTimer = "ellipsisTask";
constexpr double kDotTime = 250;
constexpr double kGlideTime = 500;  // over before the clock's next tick
// Nearly nothing, but not zero, so that the group's transform can still be inverted.
constexpr double kHiddenScale = 0.001;
// The place of the button's words. They are set in a wider box, so that a long one overhangs and is not
// broken.
constexpr double kMessageWidth = 46;

}  // namespace

// The countdown and the status are made without words; onActivated() and the first tick fill them
// in.
BuildingHudProgress::BuildingHudProgress(const BuildingHudEnv& huds, Building& shown)
    : BuildingHud(huds, shown, {.restY = -2, .exit = engine::easing::inQuad}) {
    const auto& styles = parkStyles().text;
    qz::QZStyle& style = env().rigs.style;
    // Left of the middle, so that the hurry button and the wider "Claim it!" keep clear of the Shop button.
    content().setX(-24);
    addHolder();
    addBar();
    addActionButton();
    const auto name = content().insert(
        style.newText({.label = shown.prettyName(), .style = styles.buildingName, .y = -36}));
    squeezeToWidth(*name, 172);
    timeLabel_ = content().insert(style.newText({.style = styles.hudClock, .y = 0.5}));
    // Anchored at its left edge, so that the dots added later grow to the right while the words
    // stay still.
    status_ = content().insert(style.newText({.style = styles.buildingAction, .y = 11, .anchorX = 0}));
    addPaintButton(shown);
}

void BuildingHudProgress::addBar() {
    const qz::SheetPaths& sheet = parkStyles().buildingHudSheet;
    const auto bar = content().add<Group>();
    bar->insert(env().rigs.style.newImage({"progressbar_base", sheet}));
    fill_ = bar->add<ScalableFill>(env().rigs, engine::Box::around({}, {168, 12}), 20.0);
    bar->insert(env().rigs.style.newImage({"progressbar_filllight", sheet}));
    taffyton::setMask(*bar, ContentGameStylesheet::file("progressbar_mask.png"));

    // The bar's group only displays the fill. It has to join the game objects as well, because it
    // runs timers and glides of its own.
    gameObject_insert(*fill_);
    // Empty until onActivated() or a tick gives it a value. The texture can be loaded already, as
    // the base constructor has set the building that progress() asks for.
    fill_->setValue(0);
    reloadFill();
}

// One face holds the parts of every offer: icon, message and amount for an action or a hurry, and
// the large words for a claim. offerPendingAction() and offerHurry() choose among them by
// visibility, so each must set all four.
void BuildingHudProgress::addActionButton() {
    const ContentGameStylesheet& styles = parkStyles();
    qz::QZStyle& style = env().rigs.style;
    const auto face = engine::makeNode<qz::TintGroup>(display(), qz::TintGroup::Tints::NoText);
    const auto parts = face->add<Group>();
    // The parts are placed from this origin: the base at 55 comes to 10 within the face, and the
    // amount at 62 to 17.
    parts->setX(-45);
    base_ = parts->insert(style.newStateImage(styles.button.hudProgressAction));
    base_->setX(55);
    icon_ = parts->insert(style.newStateImage(styles.button.hudProgressIcon));
    message_ = parts->insert(style.newText({.style = styles.text.hudProgressMessage,
                                            .width = 2 * kMessageWidth,
                                            .align = qz::TextAlign::Center}));
    amount_ = parts->insert(style.newText({.style = styles.text.hudProgressAmount, .x = 62}));
    claimMessage_ = parts->insert(
        style.newText({.label = "Claim it!", .style = styles.text.hudProgressBigMessage, .x = 57}));

    buttonGroup_ = content().add<Group>();
    buttonGroup_->setPosition({85, 2});
    // The same state that setButtonShown(false) ends in, so that the first reveal grows from here.
    buttonGroup_->setScale(kHiddenScale);
    buttonGroup_->setAlpha(0);
    buttonGroup_->insert(makeActionButton({.contents = [face] { return face; }, .width = 100, .height = 44},
                                          [this] { actionButtonEvent(); }));
    actionButton()->setX(41);
    actionButton()->qzbutton.setActive(false);
}

// The lock ends on return, so the pointer depends on the building's other owners. Use it at once
// and do not store it.
const Progress* BuildingHudProgress::progress() const {
    const auto shown = building();
    return shown ? shown->progress() : nullptr;
}

void BuildingHudProgress::onActivated() {
    // Both subscriptions come before the clocks are updated below, so that a tick sent by that
    // update finds the panel listening.
    subscriptions_.push_back(
        env().rigs.bus.registerListener(kUpdateHud, *this, &BuildingHudProgress::onAnnouncement));
    subscriptions_.push_back(
        env().rigs.bus.registerListener(kBuildingClock, *this, &BuildingHudProgress::onTick));
    const Progress* now = progress();
    if (!now) return;
    showStatus(*now);
    // Set without a glide, since the panel has yet to slide in. A Progress with no bar value
    // leaves the bar empty until a tick.
    if (now->barValue) fill_->setValue(*now->barValue);
    building()->buildingClocks().update();
}

void BuildingHudProgress::onDeactivated() {
    // Goes first, so that no late signal can restart the dots or bring the button back while the
    // panel slides out.
    subscriptions_.clear();
    stopTimer(kEllipsisTimer);
    setButtonShown(false);
}

// Announcements come from other buildings too, hence the comparison by address. When this one has
// gone the left side matches no null pointer, and the update is dropped.
void BuildingHudProgress::onAnnouncement(const Building& announced, const HudUpdate& update) {
    if (&announced != building().get() || !announced.progress()) return;
    showStatus(*announced.progress());
    refreshButton();
    if (!update.barValue) return;
    // The update is only a reference and the timer runs later, so the value and the time are
    // copied. The new texture waits for the end of the glide: the bar moves in its old colour and
    // then changes.
    fill_->startTimer(0, [this, value = *update.barValue, time = update.barTime.value_or(kGlideTime)] {
        fill_->setValue(value, time, [this] { reloadFill(); });
    });
}

void BuildingHudProgress::onTick(const qz::ClockRecord& clock, const std::string& key) {
    const Progress* now = progress();
    // Ticks of other clocks arrive here as well; only the key of this building's clock counts.
    if (!now || now->clock.key != key) return;
    const qz::ClockValues values = building()->buildingClocks().getValuesOf(clock);
    timeLabel_->setVisible(values.elapsedFraction <= 1);
    // Only the tutorial pauses a clock, and that is a thirty-second one.
    timeLabel_->setText(std::isinf(values.endTime) ? "30s"
                                                   : newTimeLabel(values.endTime - values.currentTime));
    // A tick cuts short the glide that an announcement began, so it has to see to the colour as well.
    fill_->setValue(qz::QZRealWorldClocks::clampElapsedFraction(values.elapsedFraction), kGlideTime,
                    [this] { reloadFill(); });
    // Sets the text only. Whether the amount is visible stays with the two offer methods, so a
    // tick cannot uncover it beside a pending action.
    if (const auto price = building()->getHurryCost()) showHurryPrice(*price);
}

void BuildingHudProgress::showStatus(const Progress& progress) {
    status_->setText(progress.message);
    // Centred by the message without dots: at a width of 80 it starts at -40 and keeps that start
    // as dots are added.
    status_->setX(-status_->width() / 2);
    timeLabel_->setVisible(progress.clock.time.has_value());
    if (!progress.clock.time) return stopTimer(kEllipsisTimer);

    // The message is copied because the timer outlives this reference. "Baking" gains a dot every
    // 250, and the fourth run finds three and goes back to the bare word, so a cycle takes 1000. A
    // message that itself ends in three dots stays unchanged.
    const auto addDot = [this, message = std::string(progress.message)] {
        status_->setText(status_->text().ends_with("...") ? message : status_->text() + '.');
    };
    startTimer(kEllipsisTimer, kDotTime, addDot, qz::kEndless);
}

void BuildingHudProgress::reloadFill() {
    const Progress* now = progress();
    // A building with a selected action gets another kind of panel from newBuildingHud(), so its
    // texture is left alone here.
    if (!now || building()->selectedAction()) return;
    fill_->setTexture(
        display().textures().load(ContentGameStylesheet::file(fmt::format("{}.png", now->textureName))));
}

// A pending action goes before a hurry, the same order as in actionButtonEvent(); keep the two
// alike, or a press would not do what the face says. With neither, the old face stays on while the
// button shrinks.
void BuildingHudProgress::refreshButton() {
    const Progress* now = progress();
    if (!now) return;
    const auto shown = building();
    const auto price = shown->getHurryCost();
    if (shown->hasPendingAction()) {
        offerPendingAction(*now, shown->pendingActionIsClaimAction());
    } else if (price) {
        offerHurry(*price);
    }
    setButtonShown(shown->hasPendingAction() || price);
}

void BuildingHudProgress::setButtonShown(bool shown) {
    // Switched at once and not after the animation, so that a shrinking button no longer takes a
    // press.
    actionButton()->qzbutton.setActive(shown);
    const double scale = shown ? 1 : kHiddenScale;
    transitionTo(*buttonGroup_, {.xScale = scale, .yScale = scale},
                 {.time = 300, .transition = shown ? engine::easing::outBack : engine::easing::inBack},
                 "actionButtonScale");
    // On the way out the fade waits 270 and takes 30, and so ends with the shrinking at 300. On
    // the way in it is over in the first 30, and the growth can be seen.
    transitionTo(*buttonGroup_, {.alpha = shown ? 1 : 0}, {.time = 30, .delay = shown ? 0.0 : 270.0},
                 "actionButtonAlpha");
}

void BuildingHudProgress::offerPendingAction(const Progress& progress, bool isClaim) {
    base_->setImageState(progress.buttonBaseStyle);
    if (progress.icon) icon_->setImageState(*progress.icon);
    icon_->setX(progress.actionIconX);
    // Turns the left edge of the words' place into its centre: an actionMessageX of 3 gives 26,
    // and the place runs from 3 to 49.
    message_->setX(progress.actionMessageX + kMessageWidth / 2);
    message_->setText(progress.actionMessage);

    icon_->setVisible(!isClaim);
    message_->setVisible(!isClaim);
    amount_->setVisible(false);
    claimMessage_->setVisible(isClaim);
}

void BuildingHudProgress::offerHurry(double price) {
    base_->setImageState(ProgressButtonBase::Hurry);
    icon_->setImageState(ProgressIcon::HardCurrency);
    // The icon and the message are shared with offerPendingAction(), which moves them, so both
    // positions are set again here.
    icon_->setX(92);
    message_->setX(3 + kMessageWidth / 2);
    message_->setText("Hurry\nup!");
    showHurryPrice(price);

    icon_->setVisible(true);
    message_->setVisible(true);
    amount_->setVisible(true);
    claimMessage_->setVisible(false);
}

void BuildingHudProgress::showHurryPrice(double price) {
    amount_->setText(fmt::format("{:.0f}", price));
    // Repeated after each change of text, as the width depends on the digits.
    squeezeToWidth(*amount_, 36);
}

void BuildingHudProgress::actionButtonEvent() {
    const auto shown = building();
    if (!shown) return;
    // The pending action wins even if a price exists, and nothing is charged for it.
    if (shown->hasPendingAction()) return shown->runPendingAction();

    const auto price = shown->getHurryCost();
    if (!price) return;
    // Lives until the function returns, and so spans both the payment and the hurry it pays for.
    const auto paidWithTheHurry = env().credits.holdSaves();
    if (!buyCustomProduct(env().products, env().shop, env().rigs.bus,
                          shown->progress()->clock.hurryProductName, gems(*price))) {
        return env().navigator.showNotEnoughCurrency(kCreditHardCurrency);
    }
    // Hidden before hurry() and not after, so that an announcement made during the hurry can show
    // the button again for what comes next.
    setButtonShown(false);
    shown->hurry();
    env().rigs.audio.playSound(env().sounds.building.hurry);
}

}  // namespace taffyton
