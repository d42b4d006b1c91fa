#pragma once

#include <functional>
#include <string>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// The older contract of an interstitial module, which nothing in the library loads any more. Each operation
/// does nothing unless a module overrides it.
///
/// A module answers `loadedAdCallback` once it knows whether it can show something, and ends each display
/// with `didClick` (the player followed a link) or `didClose` (the player closed it).
class QZInterstitialModule {
public:
    using Report = std::function<void()>;
    using LoadedAdCallback = std::function<void(bool loaded)>;

    QZInterstitialModule() = default;
    QZInterstitialModule(const QZInterstitialModule&) = delete;
    QZInterstitialModule& operator=(const QZInterstitialModule&) = delete;
    virtual ~QZInterstitialModule() = default;

    virtual void init(const Json& /*networkParams*/, Report /*didClick*/, Report /*didClose*/) {}
    virtual void showInterstitial(const std::string& /*screen*/, LoadedAdCallback /*loadedAdCallback*/) {}
    virtual void adsEnabled(bool /*enabled*/) {}
    /// Prepares ahead of time what the screen will show.
    virtual void cacheScreen(const std::string& /*screen*/) {}
};

}  // namespace qz
