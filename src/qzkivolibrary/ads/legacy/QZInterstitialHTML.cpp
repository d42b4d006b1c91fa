/*
 * Fetches a web page, writes it to a temporary file and shows that file in a web view with a close
 * button. init must come first, as it supplies the address and the reports. cacheScreen and
 * showInterstitial share the fetch and the one page file, and cached_ tells whether a show can
 * skip the fetch. While the page is up, each address it requests passes through the listener set
 * in show; close takes everything down and reports either a click or a close.
 */
#include "qzkivolibrary/ads/legacy/QZInterstitialHTML.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"

namespace qz {
namespace {

constexpr double kMargin = 22;
constexpr double kCloseButtonSize = 44;
constexpr double kLeaveDelay = 10;
constexpr engine::Color kBackdrop{45 / 255.0, 45 / 255.0, 45 / 255.0, 1};
constexpr std::string_view kFileScheme = "file://";
/// What a link may open outside the app.
constexpr std::array<std::string_view, 6> kOpenableSchemes{"http://",      "https://", "market://",
                                                           "itms-apps://", "itms://",  "amzn://"};

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isOpenable(const std::string& url) {
    for (const std::string_view scheme : kOpenableSchemes) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

std::string parameterText(const Json& value) {
    // dump would put quotes around a string; a number 5 becomes "5" and true becomes "true".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

QZInterstitialHTML::~QZInterstitialHTML() {
    // Removed directly and not through close, so destruction sends no report.
    if (shown_) shown_->removeSelf();
}

std::string QZInterstitialHTML::encode(const std::string& value) {
    std::string encoded;
    // "a b&" followed by a line feed becomes "a+b%26%0D%0A". The unsigned cast below keeps bytes
    // above 127 in two digits, so 0xC3 gives "%C3".
    for (const char c : value) {
        if (c == '\n') {
            encoded += "%0D%0A";
        } else if (c == ' ') {
            encoded += '+';
        } else if (isAsciiAlphanumeric(c)) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

void QZInterstitialHTML::init(const Json& networkParams, Report didClick, Report didClose) {
    requestUrl_ = fieldOr(networkParams, "requestUrl", std::string());
    post_ = fieldOr(networkParams, "requestType", std::string("GET")) == "POST";
    requestParams_.clear();
    for (const auto& [name, value] : recordField(networkParams, "requestParams").items()) {
        requestParams_[name] = parameterText(value);
    }
    didClick_ = std::move(didClick);
    didClose_ = std::move(didClose);
}

void QZInterstitialHTML::fetch(std::function<void(const std::string* page)> onPage) {
    std::string query;
    // Each pair ends in "&", the last one too: a = 1 and b = "x y" give "a=1&b=x+y&".
    for (const auto& [name, value] : requestParams_) query += fmt::format("{}={}&", name, encode(value));
    engine::HttpRequest request{.url = requestUrl_};
    if (post_) {
        request.method = engine::HttpMethod::Post;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "text/html"}};
        request.body = std::move(query);
    } else {
        request.url += "?" + query;
    }
    fetching_ = ui_.engine.http.request(
        std::move(request), [onPage = std::move(onPage)](const engine::HttpResponse& response) {
            // An error page is no ad.
            const bool fetched = response.succeeded() && !response.body.empty();
            // The pointer leads into the response, so onPage must use or copy the page before it
            // returns.
            onPage(fetched ? &response.body : nullptr);
        });
}

void QZInterstitialHTML::writePage(const std::string& page) {
    ui_.engine.files.write(kPageFile, engine::Directory::Temporary, page);
}

void QZInterstitialHTML::cacheScreen(const std::string&) {
    fetch([this](const std::string* page) {
        // Cleared when the answer arrives, not when the fetch starts, so an earlier page can still
        // be shown meanwhile. After a failure the next show fetches again.
        cached_ = false;
        if (!page) return;
        writePage(*page);
        cached_ = true;
    });
}

void QZInterstitialHTML::showInterstitial(const std::string&, LoadedAdCallback loadedAdCallback) {
    // The flag stays set, so later shows reuse the same file. A page fetched below does not set it
    // and is fetched again next time.
    if (cached_) {
        if (loadedAdCallback) loadedAdCallback(true);
        show();
        return;
    }
    fetch([this, loadedAdCallback = std::move(loadedAdCallback)](const std::string* page) {
        if (page) writePage(*page);
        if (loadedAdCallback) loadedAdCallback(page != nullptr);
        if (page) show();
    });
}

void QZInterstitialHTML::show() {
    if (shown_) close(false);
    const ScreenDimensions& screen = ui_.screen;
    engine::Display& display = ui_.engine.display;
    shown_ = display.create<engine::Group>();

    const auto backdrop = shown_->add<engine::Rect>(engine::Size{screen.screenWidth, screen.screenHeight});
    backdrop->setAnchor({0, 0});
    backdrop->setPosition({screen.screenLeft, screen.screenTop});
    backdrop->setFillColor(kBackdrop);
    backdrop->onTouch.listen([](const engine::TouchEvent&) { return true; }).detach();

    // On a screen 320 wide the page gets 320 - 2 * 22 = 276.
    webView_ = shown_->add<engine::WebView>(
        ui_.engine.timers, ui_.engine.urls,
        engine::Size{screen.screenWidth - 2 * kMargin, screen.screenHeight - 2 * kMargin});
    webView_->setPosition(screen.center());
    // True lets the web view load the address. A file outside the permitted directory is just
    // blocked, while any other address also ends the display as a click.
    navigation_ = webView_->onUrlRequest.listen([this](const engine::UrlRequest& request) {
        if (request.errorCode) {
            qz::print("QZInterstitialHTML :: Warning :: Could not load {}", request.url);
            return false;
        }
        if (allowsInPopup(request.url)) return true;
        if (request.url.starts_with(kFileScheme)) return false;
        // close drops the web view and this very listener, so it waits for a timer instead of
        // running inside the callback.
        leaving_ = ui_.engine.timers.after(kLeaveDelay, [this, url = request.url] {
            close(true);
            if (isOpenable(url)) ui_.engine.urls.open(url);
        });
        return false;
    });

    const std::string image = ui_.configQZ.libAssetsFolder + "QZClose_button.png";
    WidgetButtonOptions options{.id = "closeBtn",
                                .x = screen.screenRight - kCloseButtonSize / 2,
                                .y = screen.screenTop + kCloseButtonSize / 2,
                                .width = kCloseButtonSize,
                                .height = kCloseButtonSize,
                                .defaultFile = image,
                                .overFile = image};
    options.labelStyle.emboss = true;
    options.callbacks.onRelease = [this](const WidgetButtonEvent&) { close(false); };
    shown_->insert(ui_.widget.newButton(std::move(options)));

    // Requested last, when the listener is in place, so the first load is checked like the later
    // ones.
    const auto page = ui_.engine.files.pathFor(kPageFile, engine::Directory::Temporary);
    webView_->request(std::string(kFileScheme) + page.string());
}

bool QZInterstitialHTML::allowsInPopup(const std::string& url) const {
    if (!url.starts_with(kFileScheme)) return false;
    // Its own page and what lies beside it, but nothing that leads out of the temporary directory.
    namespace fs = std::filesystem;
    // Resolving both paths removes ".." and symbolic links before they are compared.
    const fs::path root = fs::weakly_canonical(ui_.engine.files.root(engine::Directory::Temporary));
    const fs::path target = fs::weakly_canonical(fs::path(url.substr(kFileScheme.size())));
    // Compared by path component: with root /tmp/app, /tmp/app/a.png passes, but
    // /tmp/application/a.png and /tmp/app/../x do not. The root itself is refused, as nothing of
    // the target is left after it.
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetAt != target.end();
}

void QZInterstitialHTML::close(bool clicked) {
    // A repeated call ends here, so one display gives at most one report.
    if (!shown_) return;
    leaving_.reset();
    navigation_.reset();
    webView_.reset();
    std::exchange(shown_, nullptr)->removeSelf();
    // Copied and called last, so the receiver may call init or show another page without
    // disturbing this call.
    const Report report = clicked ? didClick_ : didClose_;
    if (report) report();
}

}  // namespace qz
