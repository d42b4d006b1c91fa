#include "taffyton/config/QZConfig.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "taffyton/config/Economy.hpp"
#include "taffyton/config/GameOptions.hpp"
#include "taffyton/config/SettingsKeys.hpp"

namespace taffyton {
namespace {

/// A device that belongs to no store runs the Google build.
qz::QZStore storeOf(const engine::DeviceInfo& device) {
    return {.apple = device.store == "apple",
            .google = device.store == "google" || device.store.empty(),
            .amazon = device.store == "amazon",
            .microsoft = device.store == "microsoft"};
}

}  // namespace

qz::LibraryConfig libraryConfig(const engine::Engine& engine, const GameOptions& options) {
    qz::LibraryConfig config;
    config.configQZ.debug = options.debug;
    config.store = storeOf(engine.device);
    config.tags.fileList = {"DefaultTagsData/Constants.json"};
    config.tags.overrides = options.tuningOverride;
    config.settings = {{std::string(kCentralBuildingIndex), 1.0},
                       {std::string(kDuringRebootUniverseChoice), false}};
    config.version = {.version = 1};
    config.credits = startingCredits;
    config.products = productCatalogue;
    return config;
}

}  // namespace taffyton
