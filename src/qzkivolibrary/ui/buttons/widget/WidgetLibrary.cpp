/*
 * Completes a button's options from the theme, decides which look they describe, and builds the
 * button. `applyTheme` has to run before `chooseLook`, which judges the completed options, rejects
 * contradictory ones and fills in missing pressed halves. `WidgetButton` then relies on those
 * checks and does not repeat them.
 */
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"

#include <algorithm>
#include <string_view>

#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLooks.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"

namespace qz {
namespace {

template <class T>
void fillIn(std::optional<T>& option, const std::optional<T>& fallback) {
    if (!option) option = fallback;
}

void expect(bool present, std::string_view what) {
    check(present, "ERROR: widget.newButton: {} expected, got nil", what);
}

bool hasFiles(const WidgetButtonOptions& options) {
    return !options.defaultFile.empty() || !options.overFile.empty();
}

// Frames, files and `textOnly` each rule this look out, and so does one missing index among the
// 18. A shape does not, so a full set of slices wins over it.
bool isNineSlice(const WidgetButtonOptions& options) {
    return !options.frames.normal && !options.frames.over && !hasFiles(options) && !options.textOnly &&
           std::ranges::all_of(options.slices, [](const auto& slice) { return slice.normal && slice.over; });
}

/// Checks the options and completes the pairs that have only their first half.
WidgetLookKind chooseLook(WidgetButtonOptions& options, bool themeHasSheet) {
    if (isNineSlice(options)) {
        // The nine-slice look reads both sizes without testing them, so a missing one has to be
        // stopped here.
        expect(options.width.has_value(), "width");
        expect(options.height.has_value(), "height");
        expect(options.sheet || themeHasSheet, "9 piece frame or default/over frame definition");
        return WidgetLookKind::NineSlice;
    }
    const bool hasShape = !options.shapeStyle.shape.empty();
    // A shape takes precedence over frames.
    const bool isSheet = options.frames.normal && !hasShape;
    expect(!isSheet || options.sheet, "sheet definition");
    expect(options.frames.normal || !options.frames.over, "defaultFrame definition");
    // Holds for a shape as well: an over file needs a default file beside it.
    expect(isSheet || !options.defaultFile.empty() || options.overFile.empty(), "defaultFile definition");

    fillIn(options.frames.over, options.frames.normal);
    // A button with one file shows it in both states, while a shape with just a default file gives
    // way to that image when pressed.
    if (options.overFile.empty()) options.overFile = options.defaultFile;

    // The order is the precedence: text beats frames and shapes, and both of those beat files.
    if (options.textOnly) return WidgetLookKind::Text;
    if (isSheet) return WidgetLookKind::ImageSheet;
    if (hasShape) return WidgetLookKind::Vector;
    return hasFiles(options) ? WidgetLookKind::ImageFiles : WidgetLookKind::None;
}

}  // namespace

std::shared_ptr<WidgetScrollView> WidgetLibrary::newScrollView(ScrollViewOptions options) const {
    return std::make_shared<WidgetScrollView>(core_.engine, std::move(options));
}

std::shared_ptr<WidgetButton> WidgetLibrary::newButton(WidgetButtonOptions options) const {
    applyTheme(options);
    const WidgetLookKind look = chooseLook(options, theme_.sheet.isSet());
    // A button without a sheet of its own draws its slices from the theme's, which `chooseLook`
    // has made sure is set.
    if (look == WidgetLookKind::NineSlice && !options.sheet) {
        options.sheet = sheets_.newImageSheet(theme_.sheet).imageSheet;
    }
    return std::make_shared<WidgetButton>(core_.engine, texts_, look, std::move(options), theme_);
}

void WidgetLibrary::applyTheme(WidgetButtonOptions& options) const {
    // The theme's size is kept from a button with files, so its images get a size only when the
    // options give one.
    if (!hasFiles(options)) {
        fillIn(options.width, theme_.width);
        fillIn(options.height, theme_.height);
    }

    WidgetLabelStyle& label = options.labelStyle;
    const std::string_view font = theme_.flat ? "HelveticaNeue-Light" : engine::Fonts::kDefault;
    // The button's own font comes first, then the theme's, then a default that depends on `flat`.
    // The size falls back in the same way, to 17 or 14.
    fillIn(label.font, {theme_.font.value_or(std::string(font))});
    fillIn(label.fontSize, {theme_.fontSize.value_or(theme_.flat ? 17 : 14)});
    if (theme_.flat) fillIn(label.labelColor, theme_.labelColor);

    const auto sheetInfo = theme_.sheet.isSet() ? sheets_.scaledImageSheet(theme_.sheet.sheetInfo) : nullptr;
    if (!sheetInfo) return;
    const auto lookUp = [&](FramePair<std::size_t>& frames, const FramePair<std::string>& names) {
        // A name that the sheet lacks yields no index, so the slot stays empty for `chooseLook` to
        // judge. An index that the button already has is kept.
        if (names.normal) fillIn(frames.normal, sheetInfo->getFrameIndex(*names.normal));
        if (names.over) fillIn(frames.over, sheetInfo->getFrameIndex(*names.over));
    };
    lookUp(options.frames, theme_.frames);
    for (std::size_t piece = 0; piece < options.slices.size(); ++piece) {
        lookUp(options.slices[piece], theme_.slices[piece]);
    }
}

}  // namespace qz
