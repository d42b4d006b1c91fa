/*
 * Sends one request at construction and turns its outcome into a yes or no for callers. Pairs
 * handed over before the answer are queued, and `onProbeAnswer` runs them. Apart from that, it
 * manages a single web pop-up, which it holds only weakly.
 */
#include "qzkivolibrary/core/QZInternet.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"

namespace qz {

// `probe_` is the last member, so the fields its handler writes exist before the request starts.
QZInternet::QZInternet(engine::Engine& engine, const Platform& platform, std::string probeUrl)
    : engine_(engine),
      platform_(platform),
      probe_(engine.http.request({.url = std::move(probeUrl)}, [this](const engine::HttpResponse& response) {
          onProbeAnswer(!response.isError());
      })) {}

std::optional<bool> QZInternet::executeIfInternet(std::function<void()> yes, std::function<void()> no) {
    // The return value comes from this copy, so no member is read after the callback.
    const auto answer = internet_;
    if (!answer) {
        waiting_.emplace_back(std::move(yes), std::move(no));
    } else if (const auto& callback = *answer ? yes : no) {
        callback();
    }
    return answer;
}

void QZInternet::showWebPopup(const engine::Box& frame, std::string url) {
    cancelWebPopup();
    engine::NodePtr popup;
    if (platform_.simulator) {
        popup = engine_.display.create<engine::Rect>(frame.size());
    } else {
        const auto view = engine_.display.create<engine::WebView>(engine_.timers, engine_.urls, frame.size());
        view->request(std::move(url));
        popup = view;
    }
    popup->setPosition(frame.center());
    popup_ = popup;
}

void QZInternet::cancelWebPopup() {
    // The pointer is emptied first, and a pop-up that is already gone locks to null, so repeated
    // calls do nothing.
    if (const auto popup = std::exchange(popup_, {}).lock()) popup->removeSelf();
}

void QZInternet::onProbeAnswer(bool online) {
    internet_ = online;
    engine::Faults& faults = engine_.faults;  // a callback may free this object
    // The queue moves to a local, so the loop touches no member. With `internet_` already set, a
    // callback that calls `executeIfInternet` is answered at once.
    const auto waiting = std::exchange(waiting_, {});
    for (auto pair = waiting.rbegin(); pair != waiting.rend(); ++pair) {
        if (const auto& callback = online ? pair->first : pair->second) faults.guard(callback);
    }
}

}  // namespace qz
