#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace qz {

struct QZI18nConfig {
    /// The module path of the `StringsBackend`.
    std::string backend = "qzkivolibrary.QZI18nJsonBackend";
    /// Where the app's localised files and modules are.
    std::string localesFolder = "localization/";
    std::string localesPath = "localization.";
    /// With none, the app runs in English.
    std::set<std::string, std::less<>> supportedLocales;
    /// Used while the player has chosen none; the system's locale when absent.
    std::optional<std::string> currentLocale;
    std::string fallbackLocale = "en";
};

}  // namespace qz
