#pragma once

#include <string>

#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

namespace engine {
class Engine;
}

namespace taffyton {

/// Every address and key of an outside service, from the fields of these names in "QZBuildSettings.json". An
/// empty one is unset, and nothing is contacted for it.
struct OutsideServices {
    using PerStore = qz::PerStoreTable<std::string>;

    std::string appstoreID{};
    std::string androidBundle{};
    std::string storePage{};
    std::string amazonSite{};
    PerStore adsUrl{};
    std::string homePage{};  ///< what the debug ads open
    std::string analyticsUrl{};
    PerStore analyticsPropertyId{};
    PerStore flurryKey{};
    PerStore tagManagerContainer{};
    std::string moreGamesUrl{};
    std::string appStoreHost{};
    std::string googlePlayHost{};
    std::string termsOfService{};
    std::string privacyPolicy{};

    /// A damaged file is logged as an error, and leaves everything unset.
    [[nodiscard]] static OutsideServices read(engine::Engine& engine);
};

}  // namespace taffyton
