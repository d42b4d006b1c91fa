/*
 * Builds the dialog for an outdated game and turns its buttons and the back key into an answer.
 * Update goes to the store; only where closing is allowed do Update, Later and the back key also
 * lead to close, which lets the base class animate the dialog away before the callback gets the
 * answer. Meanwhile a timer keeps raising the stack.
 */
#include "qzkivolibrary/services/contents/QZContentBlockedVersion.hpp"

#include <utility>

#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

constexpr double kTitleWidth = 240;
constexpr double kToFrontInterval = 150;

}  // namespace

QZContentBlockedVersion::QZContentBlockedVersion(QZContentStack& stack, const ServicesContext& services,
                                                 Params params)
    : Dialog(stack, services), params_(std::move(params)) {
    using Stylesheet = QZContentBlockedVersionStylesheet;
    const auto stylesheet = resolveStylesheet<Stylesheet>(services, params_.stylesheet);

    applyStylesheet(stylesheet);
    if (const auto& drawn = stylesheet.drawnBox) {
        boxGroup().insert(ui().style.newBox({.style = drawn->style,
                                             .x = 0,
                                             .y = 0,
                                             .width = drawn->size.width,
                                             .height = drawn->size.height}));
    } else {
        boxGroup().insert(ui().style.newImage(stylesheet.boxImage));
    }
    addTitle(params_.title.value_or("This game is outdated,\n please update!"), stylesheet.title,
             stylesheet.titlePosition, kTitleWidth);

    const auto addButton = [this](const Stylesheet::Button& look, std::string label,
                                  std::function<void()> action) {
        const auto button =
            boxGroup().insert(newButton(ui(), {.style = look.style,
                                               .label = std::move(label),
                                               .callbacks = {.onRelease = buttonAction(std::move(action))}}));
        button->setPosition(look.position);
        button->setScale(look.scale);
    };
    if (params_.canClose)
        addButton(stylesheet.later, "Later", [this] { close(BlockedVersionAnswer::Later); });
    addButton(stylesheet.confirm, "Update", [this] { update(); });
}

void QZContentBlockedVersion::onDialogStart() {
    if (params_.canClose) {
        bindBackKey(buttonAction([this] { close(BlockedVersionAnswer::Later); }));
    } else {
        // An empty action still occupies the back key, so a dialog that may not be closed stays up
        // when the key is pressed.
        bindBackKey([] {});
    }
}

// It shows during the start-up, so every stack of the game is made after its own.
void QZContentBlockedVersion::onPopInBegan() {
    const auto toFront = [this] {
        if (const auto stack = contentStack()) stack->toFront();
    };
    // Raising the stack once would not do, since a stack made later would cover it. The repeat
    // begins with the pop-in, not with the fade before it.
    startTimer(kToFrontInterval, toFront, kEndless);
}

void QZContentBlockedVersion::update() {
    const ConfigQZ& build = ui().configQZ;
    services().storeRedirector.redirect(
        {.appleID = build.appstoreID, .nookAppEAN = build.nookAppEAN, .bundleID = build.androidBundle});
    // Where closing is not allowed, the dialog stays active and Update can be pressed again after
    // a return from the store.
    if (params_.canClose) close(BlockedVersionAnswer::Update);
}

void QZContentBlockedVersion::close(BlockedVersionAnswer answer) {
    finish([this, answer] {
        // The stack goes before the callback runs, so the callback can put up its own screens
        // without this one in front. Reading params_ after the removal is possible because
        // Dialog::finish holds the dialog until this function returns.
        if (const auto stack = contentStack(); stack && params_.finishStack) {
            stack->gameObject_stop();
            stack->removeSelf();
        }
        params_.callback(answer);
    });
}

}  // namespace qz
