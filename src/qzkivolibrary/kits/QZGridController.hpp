#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "qzkivolibrary/kits/QZStage.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace engine {
class Random;
}

namespace qz {

class QZGridController;
class QZStyle;

/// What one cell of the finite grid shows. Without an image the cell is empty but still counted.
struct GridCellImage {
    ImageSource image;
    /// From the cell's centre.
    double offsetX = 0;
    double offsetY = 0;
    /// A random extra of up to these.
    double offsetXVariation = 0;
    double offsetYVariation = 0;
};

struct GridLoops {
    bool x = true;
    bool y = true;
};

struct GridControllerParams {
    std::shared_ptr<engine::Group> group;
    /// Rows of cells; when empty, the two functions below give the grid.
    std::vector<std::vector<GridCellImage>> images;
    double width = 320;  ///< of a cell
    double height = 480;
    /// Margins of the insert frame beyond the screen, in cells.
    double offsetLeft = 0;
    double offsetRight = 0;
    double offsetTop = 0;
    double offsetBottom = 0;
    /// Margins of the remove frame; each is the insert margin without it.
    std::optional<double> exitOffsetLeft;
    std::optional<double> exitOffsetRight;
    std::optional<double> exitOffsetTop;
    std::optional<double> exitOffsetBottom;
    /// The group point at the top-left of the first screenful.
    double xInitial = 0;
    double yInitial = 0;
    GridLoops loops;
    std::function<GridCellImage(QZGridController& controller, int imageColumn, int imageRow)>
        getImageForCoordinates;
    /// Columns, then rows.
    std::function<std::pair<int, int>()> getGridDimensions;
    /// Where in the group a new cell's image goes; on top without an answer.
    std::function<std::optional<std::size_t>(QZGridController& controller, const engine::Node& item,
                                             GridCell cell)>
        getZIndexForItem;
};

/// An endless tiled plane over a stage: the finite grid repeats along each axis that loops, and only the
/// cells near the screen exist, however far the plane is scrolled.
class QZGridController : public QZStage {
public:
    /// Shows the first screenful.
    [[nodiscard]] static std::unique_ptr<QZGridController> create(QZNotification& bus,
                                                                  const ScreenDimensions& screen,
                                                                  QZStyle& style, engine::Random& random,
                                                                  GridControllerParams params);

    /// Runs the stage's update, then buffers the cells round what it covers.
    void update(std::optional<int> tick = std::nullopt) override;

    [[nodiscard]] GridLoops getLoops() const { return params_.loops; }
    [[nodiscard]] GridCell indexForPosition(engine::Vec2 point) const;
    [[nodiscard]] engine::Vec2 positionForIndex(GridCell cell) const;
    /// Nothing outside the grid.
    [[nodiscard]] std::optional<GridCell> imageIndexForIndex(GridCell cell) const;
    /// Buffers one screenful of cells from that group point.
    void loadCoordinate(engine::Vec2 point);
    void addBufferParamsForColumnRow(GridCell cell);
    void setOccupiedForColumnRow(bool isOccupied, GridCell cell);
    [[nodiscard]] bool getOccupiedForColumnRow(GridCell cell) const { return state_.contains(cell); }
    void addIndexToBoundary(GridCell cell);
    void updateBoundary();
    void updateBoundaryBuffer();

    StageItemPtr addItem(const StageItemParams& params) override;
    void removeItem(const StageItem& item) override;

    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] int rows() const { return rows_; }
    /// The cells that cover the insert frame and every live cell: the least, then the greatest.
    [[nodiscard]] std::optional<std::pair<GridCell, GridCell>> boundary() const;

private:
    QZGridController(QZNotification& bus, const ScreenDimensions& screen, QZStyle& style,
                     engine::Random& random, GridControllerParams params, std::pair<int, int> dimensions);
    [[nodiscard]] GridCellImage imageFor(GridCell image);

    QZStyle& style_;
    engine::Random& random_;
    const ScreenDimensions& screen_;
    GridControllerParams params_;
    int columns_;
    int rows_;
    std::set<GridCell> state_;  // occupied from the creation of a cell's image to its removal
    std::optional<int> minCol_, maxCol_, minRow_, maxRow_;
};

}  // namespace qz
