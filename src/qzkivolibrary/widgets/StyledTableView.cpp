/*
 * Turns a style and the caller's parameters into a scroll list. The outer function resolves the
 * style and the focus point, then hands over to the builder, which merges the style into the
 * list's parameters, creates the list and moves its mask if the style asks for it.
 */
#include "qzkivolibrary/widgets/StyledTableView.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

std::shared_ptr<QZScrollList> newTableView(const UiContext& ui, TableViewListParams params) {
    const TableViewStyle style = ui.style.getStyle(params.style, params.styleSheet, "newTableView");
    params.list.centerX = params.x.value_or(ui.screen.centerX);
    params.list.centerY = params.y.value_or(ui.screen.centerY);
    return builders::newTableView(ui.style.builders(), style, std::move(params.list));
}

namespace builders {

std::shared_ptr<QZScrollList> newTableView(const StyleBuilders& with, const TableViewStyle& style,
                                           ScrollListParams list) {
    list.scrollMaskFile = style.mask;
    list.xOffset = style.xOffset;
    list.yOffset = style.yOffset;
    // Decides whose borders win: with -500 in the style and -300 in the parameters, the left
    // border is -300 here and -500 in the other branch, where a border the style lacks is also
    // cleared.
    if (with.dialect.laterLists) {
        list.headerPreviousOffSet = style.headerPreviousOffSet;
        list.headerNextOffSet = style.headerNextOffSet;
        list.disableFocus = list.disableFocus || style.disableFocus;
        if (!list.leftBorder) list.leftBorder = style.leftBorder;
        if (!list.rightBorder) list.rightBorder = style.rightBorder;
        if (!list.topBorder) list.topBorder = style.topBorder;
        if (!list.bottomBorder) list.bottomBorder = style.bottomBorder;
    } else {
        list.leftBorder = style.leftBorder;
        list.rightBorder = style.rightBorder;
        list.topBorder = style.topBorder;
        list.bottomBorder = style.bottomBorder;
    }
    // Returns before the list is constructed, so without an orientation the list's own checks do
    // not run.
    if (!style.orientation) return nullptr;

    auto view = std::make_shared<QZScrollList>(with.core.engine, *style.orientation, std::move(list));
    // An axis the style leaves out keeps its place: a mask at (160, 240) with just a maskX of 100
    // goes to (100, 240).
    if (engine::Mask* mask = view->mask(); mask != nullptr && (style.maskX || style.maskY)) {
        engine::Mask moved = *mask;
        moved.position = {style.maskX.value_or(moved.position.x), style.maskY.value_or(moved.position.y)};
        view->setMask(std::move(moved));
    }
    return view;
}

}  // namespace builders
}  // namespace qz
