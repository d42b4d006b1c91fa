/*
 * Shows a web page under a header with a title and a close button. The constructor builds the
 * fixed parts and hides them; each start creates a new web view and shows the screen, and each
 * stop removes that view and hides the screen again. The close button and the back key stop it
 * directly, while a load error goes through a timer.
 */
#include "qzkivolibrary/services/web/QZContentWebview.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"
#include "qzkivolibrary/services/rating/QZFeedbackDialogue.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

// Also the side of the square close button and the height taken from the page, so changing it
// moves all three together.
constexpr double kHeaderHeight = 44;

}  // namespace

QZContentWebview::QZContentWebview(const UiContext& ui, WebviewConfig config)
    : Group(ui.engine.display), GameObject(ui), ui_(ui), config_(std::move(config)) {
    insert(QZTouchLocker::newGlobalLocker(*this, ui.screen, 4));
    add<engine::Rect>(ui.screen.bounds())->setFillColor(engine::Color::grey(0.17));
    addHeader();
    setVisible(false);
}

bool QZContentWebview::urlRequest(const engine::UrlRequest& request) {
    // A cancelled load passes this test and goes on to the listener like an ordinary request.
    if (request.errorCode && request.errorCode != kCancelled) {
        showErrorAlert(ui_,
                       {"QZ Internet Error Title", "QZ Internet Error Description", "QZ Generic Confirm"});
        // The web view is still calling this method, and stopping at once would remove it in the
        // middle of that call.
        finishSoon();
        return false;
    }
    return !config_.urlRequestListener || config_.urlRequestListener(*this, request);
}

void QZContentWebview::finishSoon() {
    startTimer("finish", 1, [this] { finish(); });
}

void QZContentWebview::onStart() {
    backKey_ = ui_.backKey.insertBackKeyListener([this] { finish(); });

    const ScreenDimensions& screen = ui_.screen;
    const auto page =
        add<engine::WebView>(ui_.engine.timers, ui_.engine.urls,
                             engine::Size{screen.screenWidth, screen.screenHeight - kHeaderHeight});
    // The page is shortened by the header, and its centre moves down by half of that, so its top
    // meets the header's lower edge. On a screen 480 high with its centre at 240, the page is 436
    // high, centred at 262, and spans 44 to 480.
    page->setPosition({screen.centerX, screen.centerY + kHeaderHeight / 2});
    // Listening starts before the first request, so that `config_.link` itself is put to
    // `urlRequest` too.
    page->onUrlRequest.listen(std::bind_front(&QZContentWebview::urlRequest, this)).detach();
    page->request(config_.link);
    page_ = page;
    setVisible(true);
}

void QZContentWebview::onStop() {
    backKey_.reset();
    // The member is emptied before the node is removed, so it never keeps a removed page. It must
    // hold one here, which means that a stop has to follow a start.
    std::exchange(page_, nullptr)->removeSelf();
    setVisible(false);
    // Stays last, because the creator may remove this object in the callback; no member may be
    // used after it.
    config_.onClose(*this);
}

void QZContentWebview::addHeader() {
    const ScreenDimensions& screen = ui_.screen;
    const double middle = screen.screenTop + kHeaderHeight / 2;
    insert(ui_.style.newText(
        {.label = config_.title, .style = config_.titleStyle, .x = screen.centerX, .y = middle}));

    const ImageStyle cross{.name = ui_.configQZ.libAssetsFolder + "QZClose_button.png",
                           .width = kHeaderHeight,
                           .height = kHeaderHeight};
    // `contents` refers to the local `cross`, so it is valid only while this method runs.
    // `onRelease` holds `this` instead, since it runs on a later touch.
    const auto close = ButtonBasic::create(
        ui_, {.contents = [&] { return ui_.style.newImage(cross); }, .onRelease = [this] { finish(); }});
    insert(close)->setPosition({screen.screenRight - kHeaderHeight / 2, middle});
}

}  // namespace qz
