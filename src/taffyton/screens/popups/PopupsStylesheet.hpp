#pragma once

#include <string_view>

#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace taffyton {

struct PopupsStylesheet {
    static constexpr std::string_view kResourcesFolder = "assets/ContentPopups/";

    qz::SheetPaths sheet;

    struct {
        qz::TextStyle title, rebootUniverseTitle, button, buttonAdd, buttonAddSmall, videoAdTitle, level,
            videoAdDescription, description, descriptionSmall, smallText, paintAmount, bucketLabel, paint;
    } text;

    struct {
        qz::ImageStyle close, green, purple, greenLong, redLong, rainbow, orangeLong;
        qz::ImageStyle orangeLongFull;  ///< as large as the green and red long buttons
    } button;
};

[[nodiscard]] const PopupsStylesheet& popupStyles();

/// A frame of the popups' sheet.
[[nodiscard]] qz::ImageStyle popupImage(std::string_view frame);

}  // namespace taffyton
