#include "qzkivolibrary/widgets/StyledTableView.hpp"

#include <utility>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

std::shared_ptr<QZScrollList> newTableView(const UiContext& ui, TableViewListParams params) {
    const TableViewStyle style = ui.style.getStyle(params.style, params.styleSheet, "newTableView");
    ScrollListParams& list = params.list;
    list.scrollMaskFile = style.mask;
    list.xOffset = style.xOffset;
    list.yOffset = style.yOffset;
    list.headerPreviousOffSet = style.headerPreviousOffSet;
    list.headerNextOffSet = style.headerNextOffSet;
    list.disableFocus = list.disableFocus || style.disableFocus;
    if (!list.leftBorder) list.leftBorder = style.leftBorder;
    if (!list.rightBorder) list.rightBorder = style.rightBorder;
    if (!list.topBorder) list.topBorder = style.topBorder;
    if (!list.bottomBorder) list.bottomBorder = style.bottomBorder;
    list.centerX = params.x.value_or(ui.screen.centerX);
    list.centerY = params.y.value_or(ui.screen.centerY);
    if (!style.orientation) return nullptr;

    auto view = std::make_shared<QZScrollList>(ui.engine, *style.orientation, std::move(list));
    if (engine::Mask* mask = view->mask(); mask != nullptr && (style.maskX || style.maskY)) {
        engine::Mask moved = *mask;
        moved.position = {style.maskX.value_or(moved.position.x), style.maskY.value_or(moved.position.y)};
        view->setMask(std::move(moved));
    }
    return view;
}

}  // namespace qz
