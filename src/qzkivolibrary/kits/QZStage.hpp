#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class QZNotification;
class QZStage;
struct ScreenDimensions;

/// A cell of a tiled plane: any whole column and row. Cell (1, 1) has its top-left corner at the origin.
struct GridCell {
    int column = 0;
    int row = 0;
    friend auto operator<=>(const GridCell&, const GridCell&) = default;
};

/// One item waiting to enter the stage. It is known by its identity.
struct StageItemParams {
    std::function<engine::NodePtr(const StageItemParams&)> newItem;
    /// The centre of the trigger rectangle, in the stage group's coordinates; without a size it is a point.
    double triggerX = 0;
    double triggerY = 0;
    double triggerWidth = 0;
    double triggerHeight = 0;
    /// Updates to wait once the trigger rectangle is in the insert frame.
    std::optional<int> triggerTick;
    /// Written by the stage: the tick at which it first found the rectangle in frame.
    std::optional<int> startingTick;
    /// Dropped from the buffer once out of frame.
    bool isRemovable = false;
    /// For a tiled plane: the cell, and the cell of the finite grid that it shows.
    std::optional<GridCell> cell;
    GridCell imageCell;
};
using StageItemParamsPtr = std::shared_ptr<StageItemParams>;

/// A live item of a stage, known by its identity: a display object, or a rectangle of the group that shows
/// nothing.
struct StageItem {
    engine::NodePtr node;
    /// Where an item without a node lies, in the group's coordinates.
    engine::Box bounds;
    std::optional<GridCell> cell;  ///< for a tiled plane
};
using StageItemPtr = std::shared_ptr<StageItem>;

enum class StagePhase { Add, Remove, DidRemove, LowBuffer };
/// "add", "remove", "didRemove" or "lowBuffer".
[[nodiscard]] std::string_view stagePhaseName(StagePhase phase);

struct StageEvent {
    StagePhase phase = StagePhase::Add;
    QZStage* target = nullptr;
    StageItemPtr item;  ///< none for a low buffer
};

/// Sent for every item a stage adds or removes, and for each update that finds its buffer short.
inline const Signal<void(const StageEvent&)> kStageEvent{"stage"};

struct StageConfiguration {
    bool shouldAddItemOnUpdate = true;
    std::size_t minimumBufferSize = 0;
    std::size_t maximumBufferSize = 20;  ///< for the refill hook; the stage never limits its buffer
    /// The insert frame, in screen coordinates; by default the screen and 30 more on every side.
    std::optional<double> stageOffsetLeft;
    std::optional<double> stageOffsetRight;
    std::optional<double> stageOffsetTop;
    std::optional<double> stageOffsetBottom;
    /// The remove frame; an absent edge is the insert frame's.
    std::optional<double> stageExitOffsetLeft;
    std::optional<double> stageExitOffsetRight;
    std::optional<double> stageExitOffsetTop;
    std::optional<double> stageExitOffsetBottom;
    std::function<void(QZStage&)> addNewItemParamsToBuffer;  ///< called on a low buffer
    std::function<void(QZStage&)> onFinish;
};

/// Spawns and culls the items of a world larger than the screen: each update creates the items whose trigger
/// rectangles overlap the insert frame, fixed on the screen, and removes those that have left both frames.
/// The owner moves the group and drives the updates.
class QZStage {
public:
    QZStage(QZNotification& bus, const ScreenDimensions& screen, std::shared_ptr<engine::Group> group,
            StageConfiguration configuration = {});
    QZStage(const QZStage&) = delete;
    QZStage& operator=(const QZStage&) = delete;
    virtual ~QZStage() = default;

    void init() { update(); }
    /// Without a tick, counts on from the last.
    virtual void update(std::optional<int> tick = std::nullopt);
    void finish();
    /// Empties the buffer first.
    void setConfiguration(StageConfiguration configuration);

    void clearBuffer() { itemParamsBuffer_.clear(); }
    void addParamsToBuffer(StageItemParamsPtr params);
    void removeParamsFromBuffer(const StageItemParams& params);
    void removeParamsFromBuffer(std::size_t index);
    void updateBuffer();

    /// By default builds the item's node and puts it on top of the group.
    virtual StageItemPtr addItem(const StageItemParams& params);
    StageItemPtr addItemToStage(const StageItemParams& params);
    void addItemFromBuffer(std::size_t index);
    /// By default the item's node leaves the display.
    virtual void removeItem(const StageItem& item);
    void removeItemFromStage(const StageItemPtr& item);
    /// From the last to the first.
    void removeItemsFromStage(const std::vector<StageItemPtr>& list);
    void removeAllItemsFromStage();
    void removeItemOnUpdate(StageItemPtr item) { itemsToRemove_.push_back(std::move(item)); }
    [[nodiscard]] StageItemPtr firstItem() const;
    [[nodiscard]] StageItemPtr lastItem() const;

    [[nodiscard]] engine::Box getInsertFrameAbsolute() const;
    [[nodiscard]] engine::Box getRemoveFrameAbsolute() const;
    [[nodiscard]] engine::Box getInsertFrame() const;
    [[nodiscard]] engine::Box getRemoveFrame() const;
    /// The screen's origin in the group's coordinates.
    [[nodiscard]] engine::Vec2 getStageOffset() const;
    [[nodiscard]] engine::Box getItemParamsRect(const StageItemParams& params) const;
    /// Touching edges overlap.
    [[nodiscard]] bool rectIsInFrame(const engine::Box& rect) const;
    [[nodiscard]] bool rectIsOutOfFrame(const engine::Box& rect) const;
    [[nodiscard]] bool shouldInsertItemWithParams(StageItemParams& params);
    [[nodiscard]] bool shouldRemoveItemParams(const StageItemParams& params) const;
    [[nodiscard]] bool shouldRemoveItem(const StageItem& item) const;

    [[nodiscard]] engine::Group& group() const { return *group_; }
    /// Newest first.
    [[nodiscard]] const std::vector<StageItemPtr>& items() const { return items_; }
    /// Newest first.
    [[nodiscard]] const std::vector<StageItemParamsPtr>& itemParamsBuffer() const {
        return itemParamsBuffer_;
    }
    [[nodiscard]] const std::vector<StageItemPtr>& itemsToRemove() const { return itemsToRemove_; }
    [[nodiscard]] int tick() const { return tick_; }
    [[nodiscard]] const StageConfiguration& configuration() const { return configuration_; }

    /// Hears this stage's events before the application-wide listeners.
    engine::Event<void(const StageEvent&)> onStageEvent;

protected:
    void dispatchStageEvent(StagePhase phase, StageItemPtr item = nullptr);

private:
    QZNotification& bus_;
    const ScreenDimensions& screen_;
    std::shared_ptr<engine::Group> group_;
    StageConfiguration configuration_;
    std::vector<StageItemPtr> items_;  // newest first
    std::vector<StageItemPtr> itemsToRemove_;
    std::vector<StageItemParamsPtr> itemParamsBuffer_;
    int tick_ = 0;
};

}  // namespace qz
