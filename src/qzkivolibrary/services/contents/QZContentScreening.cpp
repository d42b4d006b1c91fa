/*
 * Asks for a number of stars and then runs whatever action belongs to the star chosen. The
 * constructor fills stars_ and builds the box, the row of stars and the buttons; selectIndex then
 * keeps the lit stars, the label and the confirm button in step with selected_. Voting closes the
 * dialogue and passes the star's action to RunStarAction, which may open the rating dialogue, say
 * thanks, rate directly or call a custom function. Later and the back key close it without an
 * action.
 */
#include "qzkivolibrary/services/contents/QZContentScreening.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/services/Translated.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/rating/QZFeedbackDialogue.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/widgets/QZStateButton.hpp"

namespace qz {
namespace {

// The visitor for a star's action, with one overload for each kind. It keeps only references and
// lives just for the visit, so nothing that runs later may refer back to it.
struct RunStarAction {
    const ServicesContext& services;
    QZContentStack& stack;

    void operator()(const RateAction& rate) const {
        stack.pushContentAndStart<QZContentRating>(services, rate.params);
    }

    void operator()(ThankAction /*action*/) const {
        // Captures the interactions themselves and not this visitor, which is gone by the time the
        // player answers the dialogue. Confirming and cancelling share it, so both post
        // kRefusedFeedback.
        const auto decline = [&interactions = services.interactions] {
            interactions.notify(kRefusedFeedback);
        };
        QZFeedbackDialogue::show(services,
                                 {.title = "QZFeedback Default Thanks Dialogue Title",
                                  .message = services.feedbackSettings.screening().thanksMessage,
                                  .actions = {{"QZFeedback Default Thanks Dialogue Confirm", decline}},
                                  .cancel = decline});
    }

    void operator()(DirectRate /*action*/) const {
        if (services.rate.rate()) services.interactions.notify(kAcceptedRating, true);
    }

    void operator()(const std::function<void(QZContentStack&)>& action) const {
        // Calling an empty std::function would throw, so a star without a function does nothing
        // here.
        if (action) action(stack);
    }
};

}  // namespace

QZContentScreening::QZContentScreening(QZContentStack& stack, const ServicesContext& services,
                                       const Params& params)
    : Dialog(stack, services),
      stars_(services.feedbackSettings.stars(params.stars.value_or(defaultStars()))) {
    const auto stylesheet = resolveStylesheet(services, params.stylesheet);
    // The settings' message wins over the caller's title, and the default key serves only when
    // both are absent.
    const std::string question = services.feedbackSettings.screening().message.value_or(
        params.title.value_or("QZFeedback Default Title"));

    applyStylesheet(stylesheet);
    const double questionWidth = addBox(stylesheet);
    addTitle(translated(ui(), question), stylesheet.text.title, stylesheet.positions.title, questionWidth);
    addStars(stylesheet);
    addButtons(stylesheet);
}

// Takes a count and not an index: 3 lights stars 0, 1 and 2 and shows the label of stars_[2]. A
// count above the number of stars is cut down to it. It touches the images, the text and the
// confirm button, so addStars and addButtons must have run before.
void QZContentScreening::selectIndex(std::size_t count) {
    selected_ = std::min(count, stars_.size());
    for (std::size_t star = 0; star < starImages_.size(); ++star) {
        starImages_[star]->setImageState(star < selected_);
    }
    // With no star selected there is no label to look up, and selected_ - 1 would wrap round; the
    // text is left as it was.
    if (selected_ > 0) starText_->setText(translated(ui(), stars_[selected_ - 1].label));
    confirmButton_->setState(selected_ > 0);
}

void QZContentScreening::onDialogStart() {
    // Puts the unlit stars and the disabled confirm button in place before the player can choose.
    selectIndex(0);
    ui().bus.notify(kScreeningStarted);
    services().interactions.notify(kDisplayedFeedbackContent, ui().engine.clock.wallTime());
    bindBackKey(buttonAction([this] { later(); }));
}

void QZContentScreening::onDialogStop() {
    ui().bus.notify(kScreeningStopped);
}

// The picture box has a fixed width for the question, 200. A drawn box leaves 30 of its own width
// free, so one 300 wide gives 270.
double QZContentScreening::addBox(const QZContentFeedbackStylesheet& stylesheet) {
    const auto& drawn = stylesheet.boxParams;
    if (!drawn) {
        boxGroup().insert(ui().style.newImage(ImageStyle{"box_rating", stylesheet.sheet}));
        return 200;
    }
    boxGroup().insert(ui().style.newBox(
        {.style = drawn->style, .x = 0, .y = 0, .width = drawn->size.width, .height = drawn->size.height}));
    return drawn->size.width - 30;
}

void QZContentScreening::addStars(const QZContentFeedbackStylesheet& stylesheet) {
    const auto row = boxGroup().add<engine::Group>();
    row->setAnchorChildren(true);
    row->setPosition(stylesheet.positions.stars);

    const StateImageStyle<bool> style{{{true, "ratingstar_on"}, {false, "ratingstar_off"}}, stylesheet.sheet};
    for (std::size_t star = 0; star < stars_.size(); ++star) {
        const auto& image = starImages_.emplace_back(row->insert(ui().style.newStateImage(style)));
        // Offsets count from the row's origin: star 0 lies on it, star 2 two offsets further.
        image->setPosition(stylesheet.starsOffset * static_cast<double>(star));
        // Every phase selects, so that the stars follow a finger along the row.
        const auto select = [this, star](const engine::TouchEvent&) {
            // Touches change nothing while the dialogue is not active, yet the listener still
            // answers true. The star's index counts from 0 and selectIndex takes a count, hence
            // the 1 added.
            if (isActive()) selectIndex(star + 1);
            return true;
        };
        image->onTouch.listen(select).detach();
    }

    starText_ = boxGroup().insert(ui().style.newText({.style = stylesheet.text.stars}));
    starText_->setPosition(stylesheet.positions.starsText);
}

void QZContentScreening::addButtons(const QZContentFeedbackStylesheet& stylesheet) {
    const auto laterButton = newButton(ui(), {.style = stylesheet.button.later,
                                              .label = ui().i18n.t("QZFeedback Later"),
                                              .callbacks = {.onRelease = buttonAction([this] { later(); })}});
    boxGroup().insert(laterButton)->setPosition(stylesheet.positions.laterButton);

    const std::string label = ui().i18n.t("QZFeedback Vote");
    // Has no onRelease, so vote can be reached only through the enabled face, which selectIndex
    // shows once a star is selected.
    const ButtonParams disabled{.style = stylesheet.button.confirmDisabled, .label = label};
    const ButtonParams enabled{.style = stylesheet.button.confirmEnabled,
                               .label = label,
                               .callbacks = {.onRelease = buttonAction([this] { vote(); })}};
    confirmButton_ =
        boxGroup().insert(newStateButton(ui(), {.states = {{disabled, false}, {enabled, true}}}));
    confirmButton_->getButtonForState(false)->setGreyscale(true);
    confirmButton_->setPosition(stylesheet.positions.confirmButton);
}

// Shared by the later button and the back key, so the two are recorded alike.
void QZContentScreening::later() {
    services().interactions.notify(kCancelFeedback);
    finish();
    ui().analytics.logEvent("qz_feedback_vote", {{"qz_feedback_action", "cancel"}});
    ui().analytics.sendEventHit("QZ-General", "Feedback", "Later");
}

// Needs selected_ to be at least 1, which the state of the confirm button ensures. At 0 the index
// would wrap and stars_.at would throw.
void QZContentScreening::vote() {
    services().interactions.notify(kAcceptedFeedback);
    ui().analytics.logEvent("qz_feedback_vote",
                            {{"qz_feedback_stars", selected_}, {"qz_feedback_action", "review"}});
    ui().analytics.sendEventHit("QZ-General", "Feedback", "Confirm", static_cast<double>(selected_));
    // The action is copied into the callback now, so it stays that of the star voted for, whatever
    // happens to selected_ afterwards. If there is no content stack when the callback runs, the
    // action is dropped.
    finish([this, action = stars_.at(selected_ - 1).action] {
        if (const auto stack = contentStack()) std::visit(RunStarAction{services(), *stack}, action);
    });
}

}  // namespace qz
