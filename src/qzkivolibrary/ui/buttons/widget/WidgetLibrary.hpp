#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "qzkivolibrary/ui/buttons/widget/WidgetButtonOptions.hpp"
#include "qzkivolibrary/ui/paging/WidgetScrollView.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

namespace qz {

struct CoreContext;
class ImageSheets;
class QZText;

/// What fills in the options that a widget button is not given.
struct ButtonTheme {
    /// Has a lighter, larger font, and fades the label of a pressed button.
    bool flat = false;
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<std::string> font{};
    std::optional<double> fontSize{};
    /// Counts in a flat theme only.
    std::optional<ButtonPair<engine::Color>> labelColor{};
    /// A shape button that is made to let go of its touch brings its label back to full strength.
    bool alphaFade = false;
    SheetPaths sheet{};
    /// Names of frames of `sheet`. One that the sheet lacks counts as absent.
    FramePair<std::string> frames{};
    NineSlice<std::string> slices{};
};

/// Makes widget buttons in the theme that is in force, which is an empty one at first.
class WidgetLibrary {
public:
    WidgetLibrary(const CoreContext& core, ImageSheets& sheets, QZText& texts)
        : core_(core), sheets_(sheets), texts_(texts) {}

    void setTheme(ButtonTheme theme) { theme_ = std::move(theme); }

    /// A button that is in no group yet. Throws for options that contradict each other. Options that choose
    /// no look give an empty group that ignores touches.
    [[nodiscard]] std::shared_ptr<WidgetButton> newButton(WidgetButtonOptions options) const;
    /// A scroll view that is in no group yet. Throws for a mask file that cannot be loaded.
    [[nodiscard]] std::shared_ptr<WidgetScrollView> newScrollView(ScrollViewOptions options) const;

private:
    void applyTheme(WidgetButtonOptions& options) const;

    const CoreContext& core_;
    ImageSheets& sheets_;
    QZText& texts_;
    ButtonTheme theme_;
};

}  // namespace qz
