#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/style/FrameStyles.hpp"

// The looks of the library's dialogs. Each is constructed as the library ships it, and a game changes what it
// wants otherwise. Positions count from the middle of the dialog.

namespace qz {

struct DialogStylesheet {
    explicit DialogStylesheet(const std::string& assetsFolder);

    /// Covers the screen unless it has a size of its own.
    BackgroundStyle background;
    /// Null for silent buttons.
    SoundPtr buttonSound;
};

/// Of the screening screen.
struct QZContentFeedbackStylesheet : DialogStylesheet {
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentFeedback.QZContentFeedbackStylesheet";

    struct DrawnBox {
        BoxStyle style;
        engine::Size size{320, 220};
    };

    explicit QZContentFeedbackStylesheet(const std::string& assetsFolder = ConfigQZ{}.libAssetsFolder);

    /// Has the frames "box_rating", "ratingstar_on" and "ratingstar_off".
    SheetPaths sheet;
    /// Drawn in place of "box_rating".
    std::optional<DrawnBox> boxParams;
    struct {
        TextStyle title;
        TextStyle stars;
    } text;
    struct {
        ButtonStyle later;
        ButtonStyle confirmEnabled;
        ButtonStyle confirmDisabled;
    } button;
    struct {
        engine::Vec2 title{0, -60};
        engine::Vec2 stars{0, -15};
        engine::Vec2 starsText{0, 17};
        engine::Vec2 laterButton{-65, 53};
        engine::Vec2 confirmButton{65, 53};
    } positions;
    /// From one star to the next.
    engine::Vec2 starsOffset{40, 0};
};

struct QZContentRatingStylesheet : DialogStylesheet {
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentRating.QZContentRatingStylesheet";

    struct Button {
        ButtonOldStyle style;
        engine::Vec2 scale{1, 1};
    };

    explicit QZContentRatingStylesheet(const std::string& assetsFolder = ConfigQZ{}.libAssetsFolder);

    BoxStyle box;
    engine::Size boxDimensions{320, 112};
    TextStyle title;
    engine::Vec2 titlePosition{0, -23};
    Button rateLaterButton;
    Button rateCancelButton;
    Button rateButton;
    /// The gap between two buttons, and the step down from one to the next.
    engine::Vec2 buttonsOffset{5, 0};
};

struct QZContentBlockedVersionStylesheet : DialogStylesheet {
    static constexpr std::string_view kPath =
        "qzkivolibrary.QZContents.QZContentBlockedVersion.QZContentBlockedVersionStylesheet";

    struct Button {
        ButtonStyle style;
        engine::Vec2 position;
        engine::Vec2 scale;
    };

    explicit QZContentBlockedVersionStylesheet(const std::string& assetsFolder = ConfigQZ{}.libAssetsFolder);

    ImageStyle boxImage;
    /// Drawn in place of `boxImage`.
    std::optional<QZContentFeedbackStylesheet::DrawnBox> drawnBox;
    TextStyle title;
    engine::Vec2 titlePosition{0, -60};
    Button confirm;
    Button later;
};

/// The screening screen's other look: the feedback stylesheet in the font "helvetica".
inline constexpr std::string_view kScreeningStylesheetPath =
    "qzkivolibrary.QZContents.QZContentScreening.QZContentScreeningStylesheet";

/// Makes each of them, and the parental gate's and the year picker's, a module at its path.
void defineDialogStylesheets(QZRequire& modules, const std::string& assetsFolder);

template <class Stylesheet>
[[nodiscard]] Stylesheet resolveStylesheet(const UiContext& ui, const StylesheetRef<Stylesheet>& reference) {
    if (const auto* path = std::get_if<std::string>(&reference)) {
        return ui.i18n.localizeStylesheet<Stylesheet>(*path);
    }
    const auto* given = std::get_if<std::shared_ptr<const Stylesheet>>(&reference);
    return given && *given ? **given : *ui.modules.oldRequire<const Stylesheet>(Stylesheet::kPath);
}

}  // namespace qz
