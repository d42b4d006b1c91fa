#pragma once

#include <string>

namespace qz {

/// The build-wide switches of the library. An identifier left empty is unset.
struct ConfigQZ {
    bool debug = false;  ///< extra checks, warnings and error alerts
    std::string appstoreID{};
    std::string androidBundle{};
    std::string nookAppEAN{};
    std::string libPath = "qzkivolibrary.";
    std::string libConfigPath = "QZConfig.";
    std::string libAssetsFolder = "qzkivolibrary/QZAssets/";
    std::string libAssetsPath = "qzkivolibrary.QZAssets.";
    bool forceImmersive = false;  ///< Google builds only: keep the system bars hidden
};

}  // namespace qz
