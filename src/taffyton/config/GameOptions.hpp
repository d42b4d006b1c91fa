#pragma once

#include <functional>
#include <string>

#include "engine/desktop/DirectoryLock.hpp"

namespace taffyton {

/// What whoever starts the game may choose.
struct GameOptions {
    /// Runs as a debug build: extra checks, warnings and error alerts.
    bool debug = false;
    /// The text of a JSON object that is merged, field by field, over "DefaultTagsData/Constants.json".
    /// Empty for none.
    std::string tuningOverride{};
    /// The ad document, in place of the build's: a web address or a name in the resources.
    std::string adsUrl{};
    /// The store page that rating opens, in place of the build's. Empty for the build's.
    std::string storePage{};
    /// Asked once a second whether the data folder still has its lock, and takes it again if the folder or
    /// the lock was deleted. Without it the folder is not watched.
    std::function<engine::DirectoryLock::Check()> keepDataFolder{};
};

}  // namespace taffyton
