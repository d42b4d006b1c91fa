#pragma once

#include <array>
#include <string_view>

#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {

/// The styles of the characters' dialogs and of the find's HUD.
struct ContentEventsStylesheet {
    static constexpr std::string_view kResourcesFolder = "assets/ContentEvents/";

    qz::SheetPaths sheet;

    struct {
        qz::TextStyle title, description, buttonLabel, gameEventText, goLabel;
    } text;

    struct {
        qz::ImageStyle close, closeSmall, greenLarge, greenSquare;
        std::array<qz::ImageStyle, kWorldCount> rebootUniverse;  ///< world 1 first
    } button;
};

[[nodiscard]] const ContentEventsStylesheet& eventStyles();

}  // namespace taffyton
