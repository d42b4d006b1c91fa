/*
 * Downloads a page to a temporary file and asks the host to show it in a web view. `init` takes
 * the address and listens for the close event, `prepareInterstitial` fetches the page, and
 * `displayInterstitial` sends the file's path. The instance's name ties the steps together, as it
 * is in the close event and in the show request.
 */
#include "qzkivolibrary/ads/modules/WPHtmlInterstitial.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {

// Accepts a name that stays a single path component: "promo.1" passes, while "a/b", "c:x" and ".."
// do not.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::ranges::none_of(name, [](char c) {
        // Where `char` is signed, bytes from 0x80 up are negative and would count as below 0x20,
        // so names with UTF-8 letters would be refused without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
    });
}

WPHtmlInterstitial::WPHtmlInterstitial(engine::Engine& engine, ErrorSink& errors, std::string name)
    : engine_(engine), errors_(errors), host_(engine.runtime), name_(std::move(name)) {}

bool WPHtmlInterstitial::init(const Json& networkParams, const AdCallbacks& callbacks) {
    if (callbacks.interstitial) {
        closeListener_ = host_.listen("WP8-ClosedWebView-" + name_,
                                      [this, close = callbacks.interstitial->close](const HostEvent&) {
                                          closeListener_ = {};  // it hears one close
                                          if (close) safeCall(errors_, close);
                                      });
    }
    const auto url = networkParams.find("url");
    targetUrl_ = url != networkParams.end() && url->is_string() ? url->get<std::string>() : std::string();
    return true;
}

// Once a page has been fetched, later calls answer at once with the same object and download
// nothing.
void WPHtmlInterstitial::prepareInterstitial(const std::string& /*screen*/, PrepareCallback callback) {
    if (prepared_) {
        callback(true, prepared_);
        return;
    }
    pending_ = std::move(callback);
    if (!isPlainFileName(name_)) {
        print("WARNING : WPHtmlInterstitial : refusing the network name '{}', which is no plain file name",
              name_);
        // Moved out before the call, so a callback that prepares again can set `pending_` anew.
        auto pending = std::move(pending_);
        safeCall(errors_, pending, false, nullptr);
        return;
    }
    request_ =
        engine_.http.download({.url = targetUrl_}, fileName(), engine::Directory::Temporary,
                              [this](const engine::HttpResponse& response) {
                                  // An empty body counts as a failure even if the request
                                  // succeeded. `prepared_` then stays null and the next call
                                  // downloads again.
                                  const bool success = response.succeeded() && !response.body.empty();
                                  if (success) prepared_ = std::make_shared<AdObject>();
                                  auto pending = std::move(pending_);
                                  if (pending)
                                      safeCall(errors_, pending, success, success ? prepared_ : nullptr);
                              });
}

void WPHtmlInterstitial::displayInterstitial(const AdObjectPtr& /*ad*/, const std::string& /*screen*/) {
    // Checked here too, because this method ignores the object it is given and so can run without
    // a successful prepare.
    if (!isPlainFileName(name_)) return;
    host_.call("WPShowWebView",
               {{"file", engine_.files.pathFor(fileName(), engine::Directory::Temporary).string()},
                {"moduleId", name_},
                {"targetUrl", targetUrl_}});
}

std::shared_ptr<WPHtmlInterstitial> WPHtmlInterstitials::getInstance(const std::string& name) {
    // A new name inserts a null entry, which is filled at once. The same name then returns the
    // same instance, with its fetched page and close listener.
    auto& instance = instances_[name];
    if (!instance) instance = std::make_shared<WPHtmlInterstitial>(engine_, errors_, name);
    return instance;
}

}  // namespace qz
