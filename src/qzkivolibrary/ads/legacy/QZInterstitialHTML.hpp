#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Handle.hpp"
#include "engine/time/Timers.hpp"
#include "qzkivolibrary/ads/legacy/QZInterstitialModule.hpp"

namespace engine {
class Group;
class WebView;
}  // namespace engine

namespace qz {

struct UiContext;

/// An interstitial that is a web page, fetched from an address of the network's parameters and shown over the
/// screen with a close button: "requestUrl", "requestType" ("GET" or "POST") and "requestParams".
///
/// The page may load only its own files from the temporary directory. A link to anything else ends the
/// display as a click, and opens in the system's browser when it is a web or store address.
class QZInterstitialHTML final : public QZInterstitialModule {
public:
    static constexpr auto kPageFile = "interstitialHTML.html";

    explicit QZInterstitialHTML(const UiContext& ui) : ui_(ui) {}
    ~QZInterstitialHTML() override;

    void init(const Json& networkParams, Report didClick, Report didClose) override;
    /// Fetches the page ahead of time; the screen does not matter.
    void cacheScreen(const std::string& screen) override;
    /// Shows the page, fetching it first unless it has been cached.
    void showInterstitial(const std::string& screen, LoadedAdCallback loadedAdCallback) override;
    void adsEnabled(bool enabled) override { enabled_ = enabled; }
    void interstitialEnabled(bool enabled) { adsEnabled(enabled); }

    /// The pop-up while the page is shown.
    [[nodiscard]] engine::WebView* webView() const { return webView_.get(); }

    /// Each value with every line feed made a carriage return and line feed, every byte but ASCII letters,
    /// digits and spaces as "%XX", and then every space as "+".
    [[nodiscard]] static std::string encode(const std::string& value);

private:
    /// Answers with the page, or with nothing when the fetch failed.
    void fetch(std::function<void(const std::string* page)> onPage);
    void writePage(const std::string& page);
    void show();
    [[nodiscard]] bool allowsInPopup(const std::string& url) const;
    void close(bool clicked);

    const UiContext& ui_;
    std::string requestUrl_;
    bool post_ = false;
    std::map<std::string, std::string> requestParams_;
    Report didClick_;
    Report didClose_;
    bool enabled_ = true;
    bool cached_ = false;

    engine::Handle fetching_;
    std::shared_ptr<engine::Group> shown_;
    std::shared_ptr<engine::WebView> webView_;
    engine::Handle navigation_;
    engine::Timer leaving_;
};

}  // namespace qz
