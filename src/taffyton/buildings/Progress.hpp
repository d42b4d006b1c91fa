#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "taffyton/common/ContentGameStylesheet.hpp"

namespace taffyton {

/// The fills of the progress bar: images in the park's folder, without ".png".
inline constexpr std::string_view kConstructionFill = "progressbar_fillredslice80x48";
inline constexpr std::string_view kFillingFill = "progressbar_fillyellowslice80x48";
inline constexpr std::string_view kProductionFill = "progressbar_fillgreenslice80x48";

/// How a state uses the building's clock.
struct ClockData {
    /// Runs at every tick from that share of the clock on, so it must bear repeating.
    struct OnFraction {
        double fraction = 0;
        std::function<void()> callback;
    };

    std::string key{};             ///< empty when the state has no use for the clock
    std::optional<double> time{};  ///< ms; absent when the state only waits on a clock that has ended
    bool canHurry = false;
    double hurryCost = 0;  ///< gems for the whole of `time`
    std::string hurryProductName{};
    std::vector<OnFraction> onFraction{};
};

/// What a building is busy with, as the progress panel shows it.
struct Progress {
    std::string_view textureName;
    std::string_view message;
    ClockData clock{};
    std::optional<double> barValue{};  ///< where the bar stands when the panel opens

    // The button of the pending action.
    std::optional<ProgressIcon> icon{};
    std::string_view actionMessage{};
    ProgressButtonBase buttonBaseStyle = ProgressButtonBase::Action;
    double actionIconX = 85;
    double actionMessageX = 22;
};

/// What the action panel offers for a selected building.
struct SelectedAction {
    std::string_view message;
    std::string_view iconName;  ///< a frame of the building HUD's sheet
    double amount = 0;
};

}  // namespace taffyton
