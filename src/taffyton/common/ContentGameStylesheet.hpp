#pragma once

#include <string>
#include <string_view>

#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace taffyton {

/// The base of the progress panel's button, and the icon on it.
enum class ProgressButtonBase { Hurry, Action, Yellow };
enum class ProgressIcon { HardCurrency, SoftCurrency, Play };

/// The styles of the park, its buildings and the HUDs over it.
struct ContentGameStylesheet {
    static constexpr std::string_view kResourcesFolder = "assets/ContentGame/";

    /// The path of a file of the park's: an image, a rig or a particle effect.
    [[nodiscard]] static std::string file(std::string_view name);
    /// Both count from 1.
    [[nodiscard]] static qz::ImageStyle castle(int world, int level);

    qz::SheetPaths buildingHudSheet;
    qz::SheetPaths hudSheet;

    struct {
        qz::ImageStyle hudBuildersDisplay, hudLevelDisplay;
    } image;

    struct {
        qz::TextStyle creditLabel, hudCoinLabel, hudGemLabel, levelCreditLabel, buildingName, buildingAction,
            hudClock, hudProgressMessage, hudProgressBigMessage, hudProgressAmount, buildingStartAction,
            buildingStartActionAmount, buildingResourceName, buildingResourceStatus;
    } text;

    struct {
        qz::ImageStyle hudSoftCurrency, hudHardCurrency, messages, settings, shop, tutorial, buildAccept,
            buildAcceptLocked, buildDecline, paint, hudSelectedAction;
        qz::StateImageStyle<ProgressButtonBase> hudProgressAction;
        qz::StateImageStyle<ProgressIcon> hudProgressIcon;
    } button;
};

[[nodiscard]] const ContentGameStylesheet& parkStyles();

}  // namespace taffyton
