/*
 * Builds the rating dialogue from a resolved stylesheet and the settings' texts, and turns its
 * outcome into bus notices and analytics hits. The constructor lays out the box, the message and a
 * row of buttons in the configured order. A button and the back key go through the same actionOf,
 * so both end in answer, which records the choice and closes the dialogue. Starting and stopping
 * are announced on the bus as a pair.
 */
#include "qzkivolibrary/services/contents/QZContentRating.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/services/Translated.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"

namespace qz {
namespace {

constexpr double kMessageWidth = 300;
constexpr engine::Vec2 kButtonRow{0, 28};

// Holds references only, so the stylesheet and the texts given to faceOf must outlive it.
struct ButtonFace {
    const QZContentRatingStylesheet::Button& look;
    const std::string& label;
};

// Later and Cancel are matched by name; whatever else comes in gets the face of the rate button.
ButtonFace faceOf(RatingButton button, const QZContentRatingStylesheet& stylesheet, const RateAlert& texts) {
    if (button == RatingButton::Later) return {stylesheet.rateLaterButton, texts.rateLaterButton};
    if (button == RatingButton::Cancel) return {stylesheet.rateCancelButton, texts.rateCancelButton};
    return {stylesheet.rateButton, texts.rateButton};
}

}  // namespace

QZContentRating::QZContentRating(QZContentStack& stack, const ServicesContext& services, const Params& params)
    : Dialog(stack, services) {
    const auto stylesheet = resolveStylesheet(services, params.stylesheet);
    const RateAlert texts = services.feedbackSettings.ratingTexts(params.rateAlert);

    applyStylesheet(stylesheet);
    boxGroup().insert(ui().style.newBox({.style = stylesheet.box,
                                         .x = 0,
                                         .y = 0,
                                         .width = stylesheet.boxDimensions.width,
                                         .height = stylesheet.boxDimensions.height}));
    addTitle(translated(ui(), texts.message), stylesheet.title, stylesheet.titlePosition, kMessageWidth);
    addButtons(stylesheet, texts);
}

void QZContentRating::onDialogStart() {
    ui().bus.notify(kRatingScreenStarted);
    services().interactions.notify(kDisplayedRateDialogue, ui().engine.clock.wallTime());
    // Held from the start until onPopInEnded drops it, so the lock covers the opening animation.
    backKeyLock_ = ui().backKey.lock();
    // The settings name the button that the back key stands for, so pressing it is recorded just
    // like a tap on that button.
    bindBackKey(actionOf(services().feedbackSettings.rating().backKey));
}

void QZContentRating::onDialogStop() {
    ui().bus.notify(kRatingScreenStopped);
}

void QZContentRating::addButtons(const QZContentRatingStylesheet& stylesheet, const RateAlert& texts) {
    const auto row = boxGroup().add<engine::Group>();
    row->setAnchorChildren(true);
    row->setPosition(kButtonRow);

    // The left edge of the next button, not its middle.
    engine::Vec2 next;
    for (const RatingButton id : services().feedbackSettings.rating().buttonsOrder) {
        const auto [look, label] = faceOf(id, stylesheet, texts);
        // An empty text leaves the button out. As next has not moved yet, the row shows no gap in
        // its place.
        if (label.empty()) continue;
        const auto button = row->insert(ButtonOld::create(
            ui(), {.style = look.style, .label = ui().i18n.t(label), .onRelease = actionOf(id)}));
        button->setScale(look.scale);
        // The width on screen is the scaled one. A button 100 wide at scale 0.5 takes 50: the
        // first is centred at x 25, and the next starts at 50 plus buttonsOffset.
        const double width = button->width() * look.scale.x;
        button->setPosition({next.x + width / 2, next.y});
        next = next + engine::Vec2{width, 0} + stylesheet.buttonsOffset;
    }
}

std::function<void()> QZContentRating::actionOf(RatingButton button) {
    return buttonAction([this, button] { answer(button); });
}

void QZContentRating::answer(RatingButton button) {
    QZInteractionManager& interactions = services().interactions;
    const auto report = [this](std::string_view label) {
        ui().analytics.sendEventHit("QZ-General", "Rating", label);
    };
    switch (button) {
        case RatingButton::Rate:
            // The acceptance is posted only if rate() reports success, while the "Ok" hit is sent
            // either way.
            if (services().rate.rate()) interactions.notify(kAcceptedRating, true);
            report("Ok");
            break;
        case RatingButton::Later:
            report("Later");
            interactions.notify(kDelayedRating, true);
            break;
        case RatingButton::Cancel:
            interactions.notify(kRefusedRating, true);
            report("Never");
            break;
    }
    finish();
}

}  // namespace qz
