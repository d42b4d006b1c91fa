/*
 * Asks the listeners about an address, passes it to the opener and writes the outcome in the
 * frame, all from a timer that the request starts, so that no listener runs inside the caller's
 * own code.
 */
#include "engine/native/WebView.hpp"

#include <utility>

#include "engine/display/Shapes.hpp"
#include "engine/native/NativeLook.hpp"

namespace engine {

WebView::WebView(Display& display, Timers& timers, const UrlOpener& urls, Size size)
    : Group(display), timers_(timers), urls_(urls) {
    add<Rect>(size)->setFillColor(look::kVanilla.base);
    notice_ = look::addWriting(*this, {.fontSize = 18, .room = {size.width * 0.9, size.height}});
    onTouch.listen([](const TouchEvent&) { return true; }).detach();
    onTap.listen([](const TapEvent&) { return true; }).detach();
}

void WebView::request(std::string url) {
    notice_->asText()->setText("");
    opening_ = timers_.after(0, [this, url = std::move(url)] { open(url); });
}

void WebView::open(const std::string& url) {
    // Listeners may remove this view while they run. The extra reference keeps it alive until the
    // method returns, so `isRemoved()` and `notice_` are still valid after the dispatch.
    const auto keepAlive = sharedFrom(*this);
    if (isRemoved()) return;
    const bool allowed = !onUrlRequest.hasListeners() || onUrlRequest.dispatch({url});
    if (!allowed || isRemoved()) return;

    const bool opened = urls_.open(url);
    notice_->asText()->setText(opened ? "This page has opened in your browser."
                                      : "This page could not be opened.");
    if (!opened) onUrlRequest.dispatch({url, UrlRequest::kCannotOpen});
}

}  // namespace engine
