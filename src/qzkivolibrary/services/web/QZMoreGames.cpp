/*
 * Opens the page of other apps by one of three routes: the host plugin on Windows Phone, with no
 * fallback if it is absent, then an advertising network that has such a page, and otherwise a web
 * view. In the web view, mayLoad judges the requests: ordinary pages load, while store links are
 * rewritten to native store addresses, opened outside the view, and close it. The view is held
 * only weakly here, so that a second call can finish one that is still open.
 */
#include "qzkivolibrary/services/web/QZMoreGames.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/services/web/QZContentWebview.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {
namespace {

constexpr std::array<std::string_view, 2> kWebSchemes{"http://", "https://"};
constexpr std::string_view kAppStoreScheme = "itms-apps://";

// The slash after the host ends the comparison, so a host "shop" matches "shop/x" after the scheme
// but not "shopping/x". An empty host matches nothing, which switches that store's links off.
bool isOnHost(std::string_view url, std::string_view scheme, const std::string& host) {
    return !host.empty() && url.starts_with(fmt::format("{}{}/", scheme, host));
}

bool isOnWebHost(std::string_view url, const std::string& host) {
    return std::ranges::any_of(kWebSchemes, [&](auto scheme) { return isOnHost(url, scheme, host); });
}

std::optional<std::string> appStoreLink(std::string url, const std::string& host) {
    if (!isOnWebHost(url, host) && !isOnHost(url, kAppStoreScheme, host)) return std::nullopt;
    for (const std::string_view scheme : kWebSchemes) {
        // Replaces web schemes further inside the address as well, such as one in a query.
        // Searching on from the same place ends, because the new scheme contains neither of the
        // old ones.
        for (auto at = url.find(scheme); at != std::string::npos; at = url.find(scheme, at)) {
            url.replace(at, scheme.size(), kAppStoreScheme);
        }
    }
    return url;
}

std::optional<std::string> googlePlayLink(std::string_view url, const std::string& host) {
    constexpr std::string_view kMark = "?id=";
    const auto mark = url.find(kMark);
    if (mark == std::string_view::npos || !(url.starts_with("market://") || isOnWebHost(url, host))) {
        return std::nullopt;
    }
    // Keeps what lies between the mark and the next question mark: "?id=com.a.b?x=1" yields
    // "com.a.b". Parameters joined with "&" are carried along.
    const std::string_view rest = url.substr(mark + kMark.size());
    return fmt::format("market://details?id={}", rest.substr(0, rest.find('?')));
}

}  // namespace

QZMoreGames::QZMoreGames(const UiContext& ui, const std::optional<QZMoreGamesConfig>& config)
    : ui_(ui), config_(config.value_or(QZMoreGamesConfig{})) {
    if (!config) qz::print("WARNING : QZMoreGamesConfig not found");
}

void QZMoreGames::open(std::optional<std::string> url) {
    ui_.analytics.sendEventHit("QZ-General", "Opened More Games");
    ui_.analytics.logEvent("qz_opened_more_games", Json::object());
    if (ui_.platform.winphone) {
        if (const auto host = ui_.engine.plugins.find<WPMoreGames>(WPMoreGames::kName)) host->show();
        return;
    }

    ui_.bus.notify(kMoreGamesOpenedNotification);
    if (network_ && network_->hasMoreGamesNetwork()) {
        network_->showMoreGames();
        return;
    }

    // Finished before the new view is stored, because a view's close handler resets webview_ and
    // could otherwise clear the pointer to its successor.
    if (const auto earlier = webview_.lock()) earlier->finish();
    WebviewConfig page{.link = std::move(url).value_or(config_.url), .title = "More Games"};
    // Joined with "&", so the address needs a query already.
    if (ui_.store.getCurrentStore() == Store::Amazon) page.link += "&store=amz";
    page.urlRequestListener = std::bind_front(&QZMoreGames::mayLoad, this);
    page.onClose = [this](QZContentWebview& closed) {
        closed.removeSelf();
        // Cleared before the notice, so a listener that calls open again finds no earlier view.
        webview_.reset();
        ui_.bus.notify(kMoreGamesClosedNotification);
    };
    const auto webview = ui_.engine.display.create<QZContentWebview>(ui_, std::move(page));
    webview_ = webview;
    webview->gameObject_start();
}

bool QZMoreGames::mayLoad(QZContentWebview& webview, const engine::UrlRequest& request) const {
    // A failed request is refused but leaves the view open.
    if (request.errorCode) return false;

    auto storeLink = appStoreLink(request.url, config_.appStoreHost);
    if (!storeLink) storeLink = googlePlayLink(request.url, config_.googlePlayHost);
    // A "kivo:close" address passes this test without a store link, so below it closes the view
    // and opens nothing.
    if (!storeLink && !request.url.starts_with("kivo:close")) return true;

    webview.finishSoon();
    if (storeLink) ui_.engine.urls.open(*storeLink);
    return false;
}

}  // namespace qz
