/*
 * Turns a button style and per-button parameters into the options that the widget library builds a
 * button from. `getButtonParamsForStyle` resolves the style and, if it has a sheet, loads it and
 * replaces frame names with indexes. `getButtonParams` lays the id, label, extra content and
 * callbacks over that, and `newButton` adds position and size before handing the options on. Later
 * steps overwrite earlier ones, so their order decides which value wins.
 */
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"

#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// Demands both names of the pair: an absent name fails the check just as an unknown one does. A
// nine-slice style must therefore name all 18 frames.
FramePair<std::size_t> framesOf(const SheetInfo& sheetInfo, const FramePair<std::string>& names) {
    const auto indexOf = [&](const std::optional<std::string>& name) {
        const auto index = name ? sheetInfo.getFrameIndex(*name) : std::nullopt;
        check(index, "ERROR : QZStyle : Cant find button image frame\n{}",
              name.value_or("(the style names none)"));
        return index;
    };
    return {indexOf(names.normal), indexOf(names.over)};
}

void loadFrames(const UiContext& ui, const ButtonStyle& style, WidgetButtonOptions& options) {
    const bool hasTwoFrames = !style.defaultImage.empty() && !style.overImage.empty();
    // The localized copy is picked by the two image names, so a nine-slice style keeps its own
    // sheet even with `localize` set.
    const LoadedSheet sheet = ui.sheets.newImageSheet(
        style.localize && hasTwoFrames
            ? ui.i18n.localizeImageSheet({style.defaultImage, style.overImage}, style.sheet)
            : style.sheet);
    options.sheet = sheet.imageSheet;
    if (hasTwoFrames) {
        options.frames = framesOf(*sheet.sheetInfo, {style.defaultImage, style.overImage});
        // Measured from the default frame alone. `newButton` can still replace it with the size in
        // its parameters.
        const engine::Size size = sheet.sheetInfo->frameSize(style.defaultImage);
        options.width = size.width;
        options.height = size.height;
        return;
    }
    for (std::size_t piece = 0; piece < options.slices.size(); ++piece) {
        options.slices[piece] = framesOf(*sheet.sheetInfo, style.sliceImages[piece]);
    }
}

}  // namespace

WidgetButtonOptions getButtonParamsForStyle(const UiContext& ui, const StyleRef<ButtonStyle>& style,
                                            const StyleSheet* styleSheet) {
    const ButtonStyle resolved = ui.style.getStyle(style, styleSheet, "getButtonParamsForStyle");
    WidgetButtonOptions options{.width = resolved.width,
                                .height = resolved.height,
                                .isEnabled = resolved.isEnabled,
                                .labelStyle = resolved.labelStyle,
                                .textOnly = resolved.textOnly,
                                .shapeStyle = resolved.shapeStyle,
                                .defaultFile = resolved.defaultFile,
                                .overFile = resolved.overFile};
    if (resolved.sheet.isSet()) loadFrames(ui, resolved, options);
    return options;
}

WidgetButtonOptions getButtonParams(const UiContext& ui, const ButtonParams& params) {
    WidgetButtonOptions options = getButtonParamsForStyle(ui, params.style, params.styleSheet);
    options.id = params.id;
    options.label = params.label;
    options.extraContent = params.extraContent;
    options.callbacks = params.callbacks;
    return options;
}

std::shared_ptr<WidgetButton> newButton(const UiContext& ui, const ButtonParams& params) {
    WidgetButtonOptions options = getButtonParams(ui, params);
    // With both set, the button is placed by its centre, and `left` and `top` play no part.
    options.x = params.x;
    options.y = params.y;
    // Each value is tested by itself, so a width alone leaves the style's height in force.
    if (params.width) options.width = params.width;
    if (params.height) options.height = params.height;
    if (params.labelWidth) options.labelStyle.labelWidth = params.labelWidth;
    if (params.labelHeight) options.labelStyle.labelHeight = params.labelHeight;
    // Assigned even when empty, which clears the style's alignment and leaves the label centred.
    options.labelStyle.labelAlign = params.labelAlign;
    return ui.widget.newButton(std::move(options));
}

}  // namespace qz
