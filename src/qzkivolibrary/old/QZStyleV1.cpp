#include "qzkivolibrary/old/QZStyleV1.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"
#include "qzkivolibrary/widgets/QZScrollList.hpp"
#include "qzkivolibrary/widgets/StyledTableView.hpp"

namespace qz::old::v1 {
namespace {

using engine::TouchPhase;

/// The first button's callbacks, heard through the one callback that sees every touch, since the widget
/// tells no release outside apart.
WidgetButtonCallbacks widgetCallbacks(const ButtonCallbacks& callbacks) {
    if (callbacks.onEvent || !callbacks.onReleaseOutside) {
        return {.onPress = callbacks.onPress,
                .onRelease = callbacks.onRelease,
                .onDrag = callbacks.onDrag,
                .onEvent = callbacks.onEvent};
    }
    return {.onEvent = [callbacks](const WidgetButtonEvent& event) {
        switch (event.phase) {
            case TouchPhase::Began: callbacks.onPress(event); break;
            case TouchPhase::Moved: callbacks.onDrag(event); break;
            case TouchPhase::Ended: callbacks.onRelease(event); break;
            case TouchPhase::Cancelled:
                if (event.withinBounds) {
                    callbacks.onRelease(event);
                } else {
                    callbacks.onReleaseOutside(event);
                }
                break;
        }
    }};
}

}  // namespace

QZStyle::QZStyle(const UiContext& ui, std::string configPath)
    : qz::QZStyle(ui, ui.sheets, ui.i18n, ui.texts, kFirstStyleDialect), ui_(ui) {
    configureFallbackStyleSheet(std::move(configPath));
}

std::shared_ptr<engine::Rect> QZStyle::newGradient(const GradientParams& params) {
    return qz::QZStyle::newGradient({.style = params.style,
                                     .width = params.width,
                                     .height = params.height,
                                     .styleSheet = params.styleSheet});
}

std::shared_ptr<LevelBar> QZStyle::newLevelBar(const LevelBarParams& params) {
    return LevelBar::create(ui_, *this, params);
}

ButtonOptions QZStyle::getButtonParamsForStyle(const StyleRef<ButtonStyle>& style,
                                               const StyleSheet* styleSheet) const {
    const ButtonStyle resolved = getStyle(style, styleSheet, "getButtonParamsForStyle");
    ButtonOptions options{.defaultColor = resolved.defaultColor,
                          .overColor = resolved.overColor,
                          .strokeColor = resolved.strokeColor,
                          .width = resolved.width,
                          .height = resolved.height,
                          .fontSize = resolved.fontSize,
                          .font = resolved.font,
                          .labelColor = resolved.labelColor,
                          .labelReferencePoint = resolved.labelReferencePoint,
                          .xOffset = resolved.xOffset,
                          .yOffset = resolved.yOffset,
                          .emboss = resolved.emboss};
    if (!resolved.sheet.isSet()) return options;
    const LoadedSheet sheet = ui_.sheets.newImageSheet(resolved.sheet);
    options.sheet = sheet.imageSheet;
    options.defaultIndex = sheet.sheetInfo->getFrameIndex(resolved.defaultImage);
    options.overIndex = sheet.sheetInfo->getFrameIndex(resolved.overImage);
    if (options.defaultIndex) {
        const engine::Size size = sheet.sheetInfo->frameSize(resolved.defaultImage);
        options.width = size.width;
        options.height = size.height;
    }
    return options;
}

WidgetButtonOptions QZStyle::widgetOptions(const ButtonParams& params) const {
    const ButtonOptions style = getButtonParamsForStyle(params.style, params.styleSheet);
    WidgetButtonOptions options{.id = params.id,
                                .x = params.x.value_or(ui_.screen.centerX),
                                .y = params.y.value_or(ui_.screen.centerY),
                                .width = style.width,
                                .height = style.height,
                                .label = params.label,
                                .labelStyle = {.font = style.font,
                                               .fontSize = style.fontSize,
                                               .labelColor = style.labelColor,
                                               .labelWidth = params.labelWidth,
                                               .labelHeight = params.labelHeight,
                                               .labelXOffset = style.xOffset,
                                               .labelYOffset = style.yOffset,
                                               .emboss = style.emboss},
                                .callbacks = widgetCallbacks(params.callbacks)};
    if (style.sheet && style.defaultIndex && style.overIndex) {
        options.sheet = style.sheet;
        options.frames = {style.defaultIndex, style.overIndex};
    } else if (style.defaultColor) {
        options.shapeStyle = {.shape = "rect",
                              .fillColor = ButtonPair<engine::Color>{*style.defaultColor, style.overColor}};
        if (style.strokeColor) {
            options.shapeStyle.strokeColor = ButtonPair<engine::Color>{*style.strokeColor};
            options.shapeStyle.strokeWidth = 1;
        }
    } else {
        options.textOnly = true;
    }
    return options;
}

std::shared_ptr<WidgetButton> QZStyle::newButton(const ButtonParams& params) {
    const auto referencePoint = getButtonParamsForStyle(params.style, params.styleSheet).labelReferencePoint;
    auto button = ui_.widget.newButton(widgetOptions(params));
    if (Text* label = button->label(); label && referencePoint) {
        const engine::Vec2 position = label->position();
        label->setAnchor(convertReferencePointConstantsToAnchor(*referencePoint));
        label->setPosition(position);
    }
    return button;
}

std::shared_ptr<QZStateButton> QZStyle::newStateButton(const StateButtonParams& params) {
    std::vector<QZStateButton::State> states;
    for (const auto& [given, state] : params.states) {
        ButtonParams button = given;
        button.callbacks.onReleaseOutside = {};
        WidgetButtonOptions options = widgetOptions(button);
        options.x = options.y = 0;
        states.push_back({std::move(options), state});
    }
    auto button = std::make_shared<QZStateButton>(ui_, std::move(states), params.initialState);
    button->setPosition({params.x, params.y});
    return button;
}

std::shared_ptr<QZScrollList> QZStyle::newTableView(const TableViewParams& params) {
    const TableViewStyle style = getStyle(params.style, params.styleSheet, "newTableView");
    std::optional<QZScrollList::Orientation> orientation;
    if (style.orientation == "horizontal") orientation = QZScrollList::Orientation::Horizontal;
    if (style.orientation == "vertical") orientation = QZScrollList::Orientation::Vertical;
    return qz::builders::newTableView(builders(),
                                      {.orientation = orientation,
                                       .mask = style.mask,
                                       .maskX = style.maskX,
                                       .maskY = style.maskY,
                                       .xOffset = style.xOffset,
                                       .yOffset = style.yOffset,
                                       .leftBorder = style.leftBorder,
                                       .rightBorder = style.rightBorder,
                                       .topBorder = style.topBorder,
                                       .bottomBorder = style.bottomBorder},
                                      {.numItems = params.numItems,
                                       .itemCallback = params.itemCallback,
                                       .centerX = params.x.value_or(ui_.screen.centerX),
                                       .centerY = params.y.value_or(ui_.screen.centerY),
                                       .disableFocus = params.disableFocus,
                                       .initialFocus = params.initialFocus,
                                       .disableLazy = params.disableLazy});
}

std::shared_ptr<WidgetScrollView> QZStyle::newScrollView(const ScrollViewParams& params) {
    ScrollViewOptions options = params.options;
    options.top = params.top.value_or(ui_.screen.screenTop);
    options.left = params.left.value_or(ui_.screen.screenLeft);
    options.width = params.width.value_or(ui_.screen.screenWidth);
    options.height = params.height.value_or(ui_.screen.screenHeight);
    return qz::builders::newScrollView(builders(), ui_.widget,
                                       getStyle(params.style, params.styleSheet, "newScrollView"),
                                       std::move(options));
}

std::shared_ptr<QZParallax> QZStyle::newParallax(const NewParallaxParams& params) {
    // The layers' images are made by this factory, in its own dialect.
    return QZParallax::create(ui_.engine, ui_.bus, ui_.screen, *this,
                              getStyle(params.style, params.styleSheet, "newParallax"));
}

std::shared_ptr<PageMarker> QZStyle::newPageMarker(const PageMarkerParams& params) {
    return qz::builders::newPageMarker(builders(), params);
}

}  // namespace qz::old::v1
