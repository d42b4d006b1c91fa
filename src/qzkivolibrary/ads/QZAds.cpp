/*
 * Front door to advertising: it owns one controller for each ad type and passes the game's calls
 * on to them. At construction it fetches the store's ad document, from the resources or over HTTP,
 * and `configure` hands the parsed settings, networks and screens to the controllers. Application
 * events hide the banner and start new ad sessions after a long absence. The credit that removes
 * ads is heeded in two places, when networks are registered and in the methods whose names end in
 * `IfNoCredits`.
 */
#include "qzkivolibrary/ads/QZAds.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/io/FileError.hpp"
#include "engine/native/WebView.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/ads/QZAdsMoreGames.hpp"
#include "qzkivolibrary/ads/QZBanner.hpp"
#include "qzkivolibrary/ads/QZIncentivizedInterstitial.hpp"
#include "qzkivolibrary/ads/QZInterstitial.hpp"
#include "qzkivolibrary/ads/QZNativeAd.hpp"
#include "qzkivolibrary/ads/modules/Adapters.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"

namespace qz {
namespace {

// Half an hour. Shorter absences continue the running session.
constexpr double kSecondsAwayForNewSession = 1800;

// The library's rows come last, and the registry takes the first row of a name, so the game can
// replace a library adapter by supplying one with the same name.
std::vector<AdAdapter> withLibraryAdapters(std::vector<AdAdapter> adapters) {
    for (AdAdapter& adapter : libraryAdapters()) adapters.push_back(std::move(adapter));
    return adapters;
}

/// Empty when the file cannot be read.
std::string readResource(const engine::FileSystem& files, const std::string& name) {
    // A read error becomes an empty text, which `onDocument` treats like a failed download.
    try {
        return files.read(name, engine::Directory::Resources);
    } catch (const std::exception& error) {
        qz::print("QZAds :: Error :: {}", error.what());
        return {};
    }
}

}  // namespace

// The order of the members matters, since they are built from top to bottom and destroyed in
// reverse. The configuration must come before the registry, which reads its adapters, and the
// context before everything that is built with it.
struct QZAds::Controllers {
    Controllers(const UiContext& ui, TableStore& tableToDisk, QZAdsConfig adsConfig)
        : config(std::move(adsConfig)),
          context{ui, config, timers, networks},
          timers(ui.timer),
          interstitials(context, tableToDisk, [this] { return videos.isOnScreen(); }) {}

    const QZAdsConfig config;
    const AdsContext context;
    AdTimers timers;
    NetworkLoader networks{context, withLibraryAdapters(config.adapters)};
    QZInterstitial interstitials;
    QZIncentivizedInterstitial videos{context, interstitials};
    QZBanner banner{context};
    QZNativeAd natives{context};
    QZAdsMoreGames moreGames{context};
};

// Without a configuration the controllers are still built, from a default one, so the other
// methods need no null checks; no document is fetched then. `suspendedAt_` starts at the present
// time, so that a resume without an earlier suspend measures from here.
QZAds::QZAds(const UiContext& ui, TableStore& tableToDisk, const QZCredits& credits,
             const std::optional<QZAdsConfig>& config)
    : ui_(ui),
      credits_(credits),
      hasConfig_(config.has_value()),
      controllers_(std::make_unique<Controllers>(ui, tableToDisk, config.value_or(QZAdsConfig{}))),
      suspendedAt_(ui.engine.clock.wallTime()),
      application_(ui.engine.onApplication.listen(std::bind_front(&QZAds::onApplication, this))) {
    if (hasConfig_) fetchDocument();
}

QZAds::~QZAds() {
    // The display was given the view as well, so it has to be taken off explicitly.
    hideFull();
}

void QZAds::showFullWebView(const FullWebViewOptions& options) {
    // There is at most one full web view; a new one replaces the old.
    hideFull();
    engine::Engine& engine = ui_.engine;
    const auto view =
        engine.display.create<engine::WebView>(engine.timers, engine.urls, options.frame.size());
    view->setPosition(options.frame.center());
    view->request(options.url);
    fullWebView_ = view;
}

void QZAds::hideFull() {
    // The field is emptied before the view is removed, so a repeated call does nothing.
    if (const auto view = std::exchange(fullWebView_, nullptr)) view->removeSelf();
}

engine::Node* QZAds::fullWebView() const {
    return fullWebView_.get();
}

// The address may take three forms. An empty or missing one is reported as an error and leaves the
// controllers unconfigured, one without "://", such as "ads.json", names a resource file, and all
// others are requested over HTTP.
void QZAds::fetchDocument() {
    const auto url = ui_.store.indexTable(controllers_->config.urls, defaultMappings::ads).value_or("");
    if (url.empty()) {
        const auto store = ui_.store.getCurrentStore();
        ui_.errors.sendErrorHit(
            fmt::format("Missing ads url for store '{}'.", store ? storeName(*store) : "nil"));
    } else if (url.find("://") == std::string::npos) {
        // Reading by timer puts `onDocument` after the constructor, as with a download, so
        // configuration does not run while the object is still being built.
        fetch_ =
            controllers_->timers.start(0, [this, url] { onDocument(readResource(ui_.engine.files, url)); });
    } else {
        fetch_ = ui_.engine.http.request({.url = url}, [this](const engine::HttpResponse& response) {
            // A failed request is passed on as an empty text, whatever its body says.
            onDocument(response.succeeded() ? response.body : "");
        });
    }
}

void QZAds::onDocument(const std::string& text) {
    if (text.empty()) {
        qz::print("QZAds :: Error ::  Download of ads information failed");
        return;
    }
    AdDocument document;
    try {
        // Parsing is completed before any controller is touched, so a document that is rejected as
        // a whole changes nothing.
        document = AdDocument::parse(decodeJson(text));
    } catch (const JsonError& error) {
        qz::print("QZAds :: Error :: Ad info response contained invalid json");
        qz::print("QZAds :: Error :: {}", error.what());
        return;
    }
    configure(document);
}

void QZAds::configure(const AdDocument& document) {
    Controllers& all = *controllers_;
    // Dummy ads need the debug flag of both the document and the game. On a simulator
    // `disableDummyOnSimulator` turns them off even then.
    if (document.debug && ui_.configQZ.debug &&
        !(ui_.platform.simulator && all.config.disableDummyOnSimulator)) {
        qz::print("QZAds :: Warning ::  Using Dummy Ads !!!");
        all.banner.enableDebugMode();
        all.interstitials.enableDebugMode();
        all.videos.enableDebugMode();
    }
    // Settings come before the networks, so a controller already knows them when its first network
    // is added.
    all.banner.setConfiguration(document.banner);
    all.interstitials.setConfiguration(document.interstitial);
    all.moreGames.setConfiguration(document.moreGames);

    for (const NetworkEntry& entry : document.networks) {
        // The player asks for videos and for the more-games page, so the no-ads credit leaves them alone.
        if (entry.type == AdType::IncentivizedInterstitial) all.videos.addNetwork(entry);
        if (entry.type == AdType::MoreGames) all.moreGames.addNetwork(entry);
        // The credit is looked at while the document is applied. Networks skipped here are not
        // added when the credit runs out later; that takes another pass through `configure`.
        if (hasNoAdsCredits()) continue;
        if (entry.type == AdType::Banner) all.banner.addNetwork(entry);
        if (entry.type == AdType::Interstitial) all.interstitials.addNetwork(entry);
        if (entry.type == AdType::Native) all.natives.addNetwork(entry);
    }

    // A document without this section leaves the screens of the interstitial controller alone,
    // which is not the same as passing on an empty map.
    if (document.interstitialScreens) all.interstitials.addScreensInfo(*document.interstitialScreens);
    // Follows the loop, so that all video networks have been added by then.
    all.videos.setup();
    all.natives.addScreensInfo(document.nativeScreens);
}

void QZAds::onApplication(engine::ApplicationEvent event) {
    if (event == engine::ApplicationEvent::Suspend) {
        suspendedAt_ = ui_.engine.clock.wallTime();
        // This also clears `showingBanner_`, and the resume branch does not bring the banner back;
        // the game has to ask for it again.
        hideBanner();
    } else if (event == engine::ApplicationEvent::Resume) {
        // After 600 seconds away just `onResume` is called; after 2000 both controllers start a
        // new session as well. Exactly 1800 is not enough. `onResume` comes first, so the
        // interstitials deal with the absence before the session changes.
        const double secondsAway = ui_.engine.clock.wallTime() - suspendedAt_;
        controllers_->interstitials.onResume(secondsAway);
        if (secondsAway > kSecondsAwayForNewSession) {
            controllers_->interstitials.startSession();
            controllers_->videos.startSession();
        }
    }
}

bool QZAds::hasNoAdsCredits() const {
    const std::string& credit = controllers_->config.noAdsCredit;
    // An empty credit name means that the game sells no such credit, and the balance is not looked
    // up.
    return !credit.empty() && credits_.getCredits(credit) > 0;
}

bool QZAds::showInterstitialIfNoCredits(const std::string& screen) {
    // When ads are not wanted the banner stays as it is, because `showInterstitial` is not
    // reached.
    return wantsAds() && showInterstitial(screen);
}

bool QZAds::showInterstitial(const std::string& screen) {
    // The banner is hidden before the outcome is known and stays hidden when no interstitial
    // appears.
    hideBanner();
    return controllers_->interstitials.showInterstitial(screen);
}

void QZAds::ignorePendingInterstitial() {
    controllers_->interstitials.ignorePendingInterstitial();
}

void QZAds::printInterstitialDebugInformation() const {
    controllers_->interstitials.printDebugInformation();
}

AdObjectPtr QZAds::hasInterstitialReadyForScreen(const std::string& screen) {
    return controllers_->interstitials.hasInterstitialReady(screen);
}

std::vector<OfferType> QZAds::getIncentivizedOfferTypesAvaible() const {
    if (!controllers_->videos.hasOfferAvailable()) return {};
    return {kQZAdsIncentivizedInterstitialType};
}

bool QZAds::hasIncentivizedOfferAvailable() const {
    return !getIncentivizedOfferTypesAvaible().empty();
}

void QZAds::showIncentivizedOffer(std::function<void(bool completed)> callback, OfferType,
                                  const OfferParams& params) {
    // Checked here because the function passed on below wraps the callback and is never empty
    // itself, so the controller could not notice a missing one.
    qz::check(callback != nullptr,
              "QZAds :: Error :: showIncentivizedInterstitial requires a callback function");
    controllers_->videos.showIncentivizedInterstitial(
        [this, callback = std::move(callback), label = "Reward : " + params.reward](bool completed) {
            // An exception from the game's callback is reported here instead of travelling back
            // into the controller that called.
            safeCall(ui_.errors, [&] {
                ui_.analytics.sendEventHit(
                    "QZ-Ads", completed ? "Accepted and Watched Ad" : "Accepted and Skipped Ad", label);
                callback(completed);
            });
        });
}

void QZAds::showBannerIfNoCredits() {
    if (wantsAds()) showBanner();
}

void QZAds::showBanner() {
    // The flag records what the game has asked for, not whether a banner has arrived. Repeated
    // calls stop here, so the controller sees shows and hides strictly in turn.
    if (!std::exchange(showingBanner_, true)) controllers_->banner.showBanner();
}

void QZAds::hideBanner() {
    if (std::exchange(showingBanner_, false)) controllers_->banner.hideBanner();
}

void QZAds::setBannerPosition(engine::Vec2 position) {
    // Must be read before `hideBanner`, which clears the flag. A visible banner is hidden, moved
    // and requested again; a hidden one just gets its new position.
    const bool wasShowing = showingBanner_;
    hideBanner();
    controllers_->banner.setBannerPosition(position);
    if (wasShowing) showBanner();
}

void QZAds::setBannerAnchorPoint(BannerAnchor anchor) {
    controllers_->banner.setAnchorPoint(anchor);
}

std::shared_ptr<engine::Node> QZAds::createNativeIfNoCredits(const std::string& screen, const Json* params) {
    return wantsAds() ? createNative(screen, params) : nullptr;
}

std::shared_ptr<engine::Node> QZAds::createNative(const std::string& screen, const Json* params) {
    // The controller receives an empty object when the caller passes null.
    return controllers_->natives.createNative(screen, params ? *params : Json::object());
}

bool QZAds::hasMoreGamesNetwork() const {
    return controllers_->moreGames.hasMoreGamesNetwork();
}

void QZAds::showMoreGames() {
    controllers_->moreGames.showMoreGames();
}

}  // namespace qz
