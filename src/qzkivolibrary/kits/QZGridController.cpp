/*
 * Turns a scrolling stage into a tiled plane on which a finite grid of images repeats along each
 * looping axis. Two cell numbers run through the code: the plane's own, which is 1 at the group's
 * origin and may be zero or negative, and the image's, folded into the grid's range. An update
 * measures which plane cells the insert frame and the live items cover, then buffers the free
 * cells in that area and one cell round it. When a buffered cell is added it is marked occupied,
 * which keeps it out of later refills until its removal.
 */
#include "qzkivolibrary/kits/QZGridController.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/base/Random.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

// Margins are given in cells and become lengths here: with a screenLeft of 0, a width of 320 and
// an offsetLeft of 1, the insert frame starts at -320. An exit margin left unset takes the insert
// margin of the same side.
StageConfiguration frames(const ScreenDimensions& screen, const GridControllerParams& params) {
    const double w = params.width;
    const double h = params.height;
    return {
        .stageOffsetLeft = screen.screenLeft - params.offsetLeft * w,
        .stageOffsetRight = screen.screenRight + params.offsetRight * w,
        .stageOffsetTop = screen.screenTop - params.offsetTop * h,
        .stageOffsetBottom = screen.screenBottom + params.offsetBottom * h,
        .stageExitOffsetLeft = screen.screenLeft - params.exitOffsetLeft.value_or(params.offsetLeft) * w,
        .stageExitOffsetRight = screen.screenRight + params.exitOffsetRight.value_or(params.offsetRight) * w,
        .stageExitOffsetTop = screen.screenTop - params.exitOffsetTop.value_or(params.offsetTop) * h,
        .stageExitOffsetBottom =
            screen.screenBottom + params.exitOffsetBottom.value_or(params.offsetBottom) * h};
}

/// The image index along one axis, from 1; nothing outside a grid that does not loop.
std::optional<int> imageIndex(int index, int count, bool loops) {
    // An axis without cells has no image even when it loops, and this test also keeps the
    // remainder below from dividing by zero.
    if (count <= 0) return std::nullopt;
    if (loops) {
        // C++ remainders take the sign of the dividend, so a negative one is lifted by count. With
        // 3 images, index 0 gives -1, then 2, so image 3; index 4 gives 0, so image 1.
        const int rest = (index - 1) % count;
        return 1 + (rest < 0 ? rest + count : rest);
    }
    if (index < 1 || index > count) return std::nullopt;
    return index;
}

// Cells are half-open, starting at their lower edge: with a size of 320, 319 lies in cell 1 and
// 320 in cell 2. The floor matters left of the origin, where -1 must give cell 0; a plain cast
// would round towards zero and give cell 1 twice the span.
int cellIndex(double coordinate, double size) {
    return 1 + static_cast<int>(std::floor(coordinate / size));
}

}  // namespace

// The base class is initialised first, so the group and the frames are read from params before it
// is moved into params_. The style, the random source and the screen are held by reference and
// must outlive the controller.
QZGridController::QZGridController(QZNotification& bus, const ScreenDimensions& screen, QZStyle& style,
                                   engine::Random& random, GridControllerParams params,
                                   std::pair<int, int> dimensions)
    : QZStage(bus, screen, params.group, frames(screen, params)),
      style_(style),
      random_(random),
      screen_(screen),
      params_(std::move(params)),
      columns_(dimensions.first),
      rows_(dimensions.second) {}

std::unique_ptr<QZGridController> QZGridController::create(QZNotification& bus,
                                                           const ScreenDimensions& screen, QZStyle& style,
                                                           engine::Random& random,
                                                           GridControllerParams params) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes; both
    // values are divisors later on.
    if (!(params.width > 0 && params.height > 0)) {
        throw std::invalid_argument("QZGridController :: new - cells need a width and a height");
    }
    std::pair<int, int> dimensions;
    if (!params.images.empty()) {
        // The first row alone sets the number of columns, so each later row needs at least as many
        // entries. A filled images table wins over the two functions.
        dimensions = {static_cast<int>(params.images.front().size()), static_cast<int>(params.images.size())};
    } else if (params.getGridDimensions && params.getImageForCoordinates) {
        dimensions = params.getGridDimensions();
    } else {
        throw std::invalid_argument(
            "QZGridController :: new - needs images, or their dimensions and a source");
    }
    // The dimensions are worked out before this point because params is moved from here.
    std::unique_ptr<QZGridController> controller(
        new QZGridController(bus, screen, style, random, std::move(params), dimensions));
    controller->loadCoordinate({controller->params_.xInitial, controller->params_.yInitial});
    controller->update();
    return controller;
}

// The order matters: the stage's own update may change which items are live, the boundary is
// measured from those items, and the buffer is filled from the boundary.
void QZGridController::update(std::optional<int> tick) {
    QZStage::update(tick);
    updateBoundary();
    updateBoundaryBuffer();
}

GridCell QZGridController::indexForPosition(engine::Vec2 point) const {
    return {cellIndex(point.x, params_.width), cellIndex(point.y, params_.height)};
}

// Gives the cell's centre, not its corner: with cells 320 wide, column 1 is centred on 160 and
// column 0 on -160.
engine::Vec2 QZGridController::positionForIndex(GridCell cell) const {
    return {(cell.column - 1) * params_.width + params_.width / 2,
            (cell.row - 1) * params_.height + params_.height / 2};
}

// Both axes need an image, so a cell beyond the end of an axis that does not loop stays empty even
// if the other axis loops.
std::optional<GridCell> QZGridController::imageIndexForIndex(GridCell cell) const {
    const auto column = imageIndex(cell.column, columns_, params_.loops.x);
    const auto row = imageIndex(cell.row, rows_, params_.loops.y);
    if (!column || !row) return std::nullopt;
    return GridCell{*column, *row};
}

void QZGridController::loadCoordinate(engine::Vec2 point) {
    clearBuffer();
    const double w = params_.width;
    const double h = params_.height;
    const GridCell first = indexForPosition(point);
    const double left = (first.column - 1) * w;
    const double top = (first.row - 1) * h;
    // Counts the columns needed from the start of the first cell, including the part of it that
    // lies before the point. With a screen 1024 wide and cells of 320, a point at x = 0 gives 1 +
    // ceil(704 / 320) = 4 columns; at x = 300 it gives 1 + ceil(1004 / 320) = 5.
    const int numColumns = 1 + static_cast<int>(std::ceil((screen_.screenWidth - w + (point.x - left)) / w));
    const int numRows = 1 + static_cast<int>(std::ceil((screen_.screenHeight - h + (point.y - top)) / h));
    for (int column = first.column; column < first.column + numColumns; ++column) {
        for (int row = first.row; row < first.row + numRows; ++row)
            addBufferParamsForColumnRow({column, row});
    }
}

void QZGridController::addBufferParamsForColumnRow(GridCell cell) {
    // An occupied cell already has its item, so buffering it again would ask for a second one on
    // the same spot.
    if (getOccupiedForColumnRow(cell)) return;
    const auto image = imageIndexForIndex(cell);
    if (!image) return;
    auto params = std::make_shared<StageItemParams>();
    const engine::Vec2 centre = positionForIndex(cell);
    params->triggerX = centre.x;
    params->triggerY = centre.y;
    params->triggerWidth = params_.width;
    params->triggerHeight = params_.height;
    // Both numbers travel with the params: the plane cell for position and occupancy, the image
    // cell for choosing the picture.
    params->cell = cell;
    params->imageCell = *image;
    addParamsToBuffer(std::move(params));
}

void QZGridController::setOccupiedForColumnRow(bool isOccupied, GridCell cell) {
    if (isOccupied) {
        state_.insert(cell);
    } else {
        state_.erase(cell);
    }
}

// Only ever widens the boundary; updateBoundary is what lets it shrink again.
void QZGridController::addIndexToBoundary(GridCell cell) {
    if (!minCol_ || cell.column < *minCol_) minCol_ = cell.column;
    if (!maxCol_ || cell.column > *maxCol_) maxCol_ = cell.column;
    if (!minRow_ || cell.row < *minRow_) minRow_ = cell.row;
    if (!maxRow_ || cell.row > *maxRow_) maxRow_ = cell.row;
}

void QZGridController::updateBoundary() {
    // Starts afresh from the insert frame, so that cells long scrolled away no longer count, then
    // widens to any live item still outside the frame.
    const engine::Box frame = getInsertFrame();
    const GridCell least = indexForPosition({frame.xMin, frame.yMin});
    const GridCell greatest = indexForPosition({frame.xMax, frame.yMax});
    minCol_ = least.column;
    minRow_ = least.row;
    maxCol_ = greatest.column;
    maxRow_ = greatest.row;
    for (const StageItemPtr& item : items()) {
        if (item->cell) addIndexToBoundary(*item->cell);
    }
}

std::optional<std::pair<GridCell, GridCell>> QZGridController::boundary() const {
    if (!minCol_ || !maxCol_ || !minRow_ || !maxRow_) return std::nullopt;
    return std::pair{GridCell{*minCol_, *minRow_}, GridCell{*maxCol_, *maxRow_}};
}

void QZGridController::updateBoundaryBuffer() {
    const auto bounds = boundary();
    if (!bounds) return;
    const auto [least, greatest] = *bounds;
    // Whatever was buffered before is dropped, since the loops below rebuild the whole set from
    // the current boundary.
    clearBuffer();
    for (int row = least.row; row <= greatest.row; ++row) {
        for (int column = least.column; column <= greatest.column; ++column)
            addBufferParamsForColumnRow({column, row});
    }

    // The ring one cell outside the boundary is buffered as well. A boundary of 4 columns by 2
    // rows makes 8 candidates inside and 16 round them: 4 at the sides, 8 above and below, and 4
    // corners. Occupied cells and those without an image drop out.
    const int left = least.column - 1;
    const int right = greatest.column + 1;
    const int top = least.row - 1;
    const int bottom = greatest.row + 1;
    const GridLoops loops = getLoops();
    const auto columnIn = [&](int column) { return loops.x || (column >= 1 && column <= columns_); };
    const auto rowIn = [&](int row) { return loops.y || (row >= 1 && row <= rows_); };
    for (const int column : {left, right}) {
        if (!columnIn(column)) continue;
        for (int row = least.row; row <= greatest.row; ++row) addBufferParamsForColumnRow({column, row});
    }
    for (const int row : {bottom, top}) {
        if (!rowIn(row)) continue;
        for (int column = least.column; column <= greatest.column; ++column)
            addBufferParamsForColumnRow({column, row});
    }
    for (const GridCell corner :
         {GridCell{left, bottom}, GridCell{left, top}, GridCell{right, bottom}, GridCell{right, top}}) {
        if (columnIn(corner.column) && rowIn(corner.row)) addBufferParamsForColumnRow(corner);
    }
}

GridCellImage QZGridController::imageFor(GridCell image) {
    // The function is called only when images is empty; create has then made sure that it is set.
    if (params_.images.empty()) return params_.getImageForCoordinates(*this, image.column, image.row);
    return params_.images.at(static_cast<std::size_t>(image.row - 1))
        .at(static_cast<std::size_t>(image.column - 1));
}

StageItemPtr QZGridController::addItem(const StageItemParams& params) {
    if (!params.cell) return QZStage::addItem(params);
    const GridCell cell = *params.cell;
    addIndexToBoundary(cell);
    // Marked even if the cell turns out to have no image, so that an empty cell is not buffered
    // again while its item lives.
    setOccupiedForColumnRow(true, cell);

    const GridCellImage description = imageFor(params.imageCell);
    // Drawn before the image is looked at, so each cell takes two random numbers whether it shows
    // something or not.
    const double u = random_.fraction();
    const double v = random_.fraction();
    const engine::Vec2 centre = positionForIndex(cell);
    auto item = std::make_shared<StageItem>();
    item->cell = cell;
    // The bounds are those of the cell, not of the image, so a displaced image does not shift the
    // area its item stands for.
    item->bounds = engine::Box::around(centre, {params_.width, params_.height});
    if (description.image) {
        engine::NodePtr node = style_.newImage(description.image);
        if (!node) throw std::invalid_argument("QZGridController :: addItem - the cell's image gave nothing");
        node->setPosition(centre + engine::Vec2{description.offsetX + u * description.offsetXVariation,
                                                description.offsetY + v * description.offsetYVariation});
        std::optional<std::size_t> index;
        if (params_.getZIndexForItem) index = params_.getZIndexForItem(*this, *node, cell);
        if (index) {
            group().insert(*index, *node);
        } else {
            group().insert(*node);
        }
        item->node = std::move(node);
    }
    return item;
}

void QZGridController::removeItem(const StageItem& item) {
    // The cell is the one recorded when it was made, so a displaced image frees its own cell.
    if (item.cell) setOccupiedForColumnRow(false, *item.cell);
    // The cell is released first, so the item is not read again after the stage has dealt with it.
    QZStage::removeItem(item);
}

}  // namespace qz
