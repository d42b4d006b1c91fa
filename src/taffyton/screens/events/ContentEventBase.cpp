/*
 * Runs a dialog made of two skeletal rigs: a character looping its mood, and a frame that carries
 * the title, the close button and the balloon. The constructor stores the Dialog and defers the
 * build; on start, buildBody() makes both rigs, and the frame's attachment callbacks call the
 * virtual methods that fill it. Start and stop hold the screen name and the back key, and the
 * close button and the back key share quit() as their way out.
 */
#include "taffyton/screens/events/ContentEventBase.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

constexpr engine::Vec2 kCharacterPosition{-144, 20};

// In the order of the enumerators.
constexpr std::array kCharacterRigs{"ContentCharacterMayor", "ContentCharacterBuilderBoy",
                                    "ContentCharacterBuilderGirl"};
constexpr std::array kMoodAnimations{"happy", "idle", "sad"};

/// A rig that plays `animation` from its start.
qz::SkeletonConfig rigConfig(std::string_view name, const char* animation, bool loop) {
    // The folder already ends in a slash, so the name follows it directly: "ContentEvent" gives
    // "assets/ContentEvents/ContentEvent.json". The callback below copies `animation` as a bare
    // pointer, so the text must outlive the rig; the literals used here do.
    const std::string folder(ContentEventsStylesheet::kResourcesFolder);
    return {.json = fmt::format("{}{}.json", folder, name),
            .baseImageSheetFolder = folder,
            .animationStates = {{.animations = {animation}}},
            .callbacks = {.onStart = [=](qz::QZSkeleton& rig) { rig.setAnimationByName(animation, loop); }}};
}

// The enumerators' values index the tables. at() throws if an enumerator is added without an
// entry, where plain indexing would read past the end.
qz::SkeletonConfig characterConfig(Character character, Mood mood) {
    return rigConfig(kCharacterRigs.at(static_cast<std::size_t>(character)),
                     kMoodAnimations.at(static_cast<std::size_t>(mood)), true);
}

}  // namespace

// The body is built later through the lambda, since buildBalloon() is pure virtual and cannot be
// called from here. The callback is read from dialog_ because the parameter has already been moved
// from.
ContentEventBase::ContentEventBase(qz::QZContentStack& stack, const ScreenKit& kit, Dialog dialog)
    : ContentBase(stack, kit), dialog_(std::move(dialog)) {
    insertPopUp([this] { return buildBody(); }, {.onEnterComplete = dialog_.onCompleteEnterAnimation});
}

engine::NodePtr ContentEventBase::buildBody() {
    // The character goes in before the frame, so that the frame and its balloon are drawn over it.
    // Each rig also has to be started as a child, as its animation is set in its onStart callback.
    const auto body = engine::makeNode<engine::Group>(display());
    const auto character =
        body->add<qz::QZSkeleton>(context(), characterConfig(dialog_.character, dialog_.mood));
    character->setPosition(kCharacterPosition);
    startChild(*character);
    startChild(*body->add<qz::QZSkeleton>(context(), frameConfig()));
    return body;
}

// The keys of the attachments must match the names used in the frame's rig. The group callbacks
// capture this, so the dialog must outlive the rig that holds them.
qz::SkeletonConfig ContentEventBase::frameConfig() {
    qz::SkeletonConfig frame = rigConfig("ContentEvent", "enter", false);
    qz::CustomAttachmentConfigs& attachments = frame.customAttachmentConfigs;
    attachments.text["title"] = {.label = dialog_.title, .style = eventStyles().text.title};
    attachments.group["close"] = [this](qz::QZSkeleton&) { return newCloseButton(); };
    attachments.group["ballooncontent"] = [this](qz::QZSkeleton&) {
        const auto balloon = engine::makeNode<engine::Group>(display());
        buildBalloon(*balloon);
        return balloon;
    };
    return frame;
}

engine::NodePtr ContentEventBase::newCloseButton() {
    return newPopupButton(*this, {.image = eventStyles().button.close,
                                  .sound = sounds().menu.buttonClose,
                                  .action = [this] { quit(); }});
}

// The top edge sits at y = -150 / 2 = -75, and a width of 200 leaves 5 on either side of the 210
// wide balloon. The node is returned so that callers can move it or place things by its height.
engine::NodePtr ContentEventBase::addSpeech(engine::Group& balloon, std::string words) const {
    return balloon.insert(context().style.newText({.label = std::move(words),
                                                   .style = eventStyles().text.description,
                                                   .y = -kBalloonSize.height / 2,
                                                   .width = 200,
                                                   .align = qz::TextAlign::Center,
                                                   .anchorY = 0}));
}

// Final, so a subclass cannot drop the screen name or the back key by overriding it; its own work
// goes into onDialogStart(). The name is pushed first, so it is already held when the opening
// event is sent.
void ContentEventBase::onContentStart() {
    kit().screenNames.pushScreenName(dialog_.screenName);
    send(dialog_.openAnalytic);
    keepUntilStop(context().backKey.insertBackKeyListener([this] { quit(); }));
    onDialogStart();
}

// Undoes the start in reverse: the subclass's hook still runs under the dialog's screen name.
void ContentEventBase::onContentStop() {
    onDialogStop();
    kit().screenNames.popScreenName(dialog_.screenName);
}

void ContentEventBase::quit() {
    send(dialog_.closeWithDismissAnalytic);
    // The clear signal goes out before onQuit, so the event is already cleared when onQuit runs.
    // Either may be absent and is then skipped.
    finish([this] {
        if (dialog_.eventClearNotification) context().bus.notify(*dialog_.eventClearNotification);
        if (dialog_.onQuit) dialog_.onQuit();
    });
}

// An event that the dialog left unset sends nothing, so callers need not check.
void ContentEventBase::send(const std::optional<AnalyticsEvent>& event) const {
    if (event) context().analytics.sendEventHit(event->category, event->action, event->label, event->value);
}

}  // namespace taffyton
