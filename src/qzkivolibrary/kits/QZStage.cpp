/*
 * Each update turns waiting descriptions into live items when they enter a frame fixed on the
 * screen, and takes out items that have left. New descriptions and new items go in at the front of
 * their vectors, so passes from the oldest on run backwards. Rectangles are compared in screen
 * coordinates, so moving the group changes what the next update finds. Hooks and listeners may
 * change the vectors during an update, which therefore walks copies.
 */
#include "qzkivolibrary/kits/QZStage.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {
namespace {

constexpr double kMargin = 30;

// Closed on both axes: a box that ends at x = 10 meets one that starts there, and a box without
// size can still hit.
bool rectIntersectsRect(const engine::Box& a, const engine::Box& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

}  // namespace

std::string_view stagePhaseName(StagePhase phase) {
    switch (phase) {
        case StagePhase::Add: return "add";
        case StagePhase::Remove: return "remove";
        case StagePhase::DidRemove: return "didRemove";
        case StagePhase::LowBuffer: return "lowBuffer";
    }
    return {};
}

// The bus and the screen are held by reference and must outlive the stage. Setting the
// configuration here can already call the refill hook, before a derived class is constructed.
QZStage::QZStage(QZNotification& bus, const ScreenDimensions& screen, std::shared_ptr<engine::Group> group,
                 StageConfiguration configuration)
    : bus_(bus), screen_(screen), group_(std::move(group)) {
    if (!group_) throw std::invalid_argument("QZStage :: new - a stage needs a group");
    setConfiguration(std::move(configuration));
}

void QZStage::setConfiguration(StageConfiguration configuration) {
    clearBuffer();
    configuration_ = std::move(configuration);
    auto& c = configuration_;
    // Fills every insert edge, so the frame getters can dereference them unchecked. With a screen
    // from 0 to 320 the default runs from -30 to 350; a later change of the screen counts only
    // after another call.
    c.stageOffsetLeft = c.stageOffsetLeft.value_or(screen_.screenLeft - kMargin);
    c.stageOffsetRight = c.stageOffsetRight.value_or(screen_.screenRight + kMargin);
    c.stageOffsetTop = c.stageOffsetTop.value_or(screen_.screenTop - kMargin);
    c.stageOffsetBottom = c.stageOffsetBottom.value_or(screen_.screenBottom + kMargin);
    updateBuffer();
}

// After update(10), a call without a tick makes it 11.
void QZStage::update(std::optional<int> tick) {
    tick_ = tick.value_or(tick_ + 1);

    // Empties the queue before any listener runs, so a removal queued by a listener waits for the
    // next update.
    const auto queued = std::exchange(itemsToRemove_, {});
    removeItemsFromStage(queued);

    // An item that a listener removes meanwhile stays in this copy, but removeItemFromStage no
    // longer finds it and does nothing.
    const auto live = items_;
    for (auto item = live.rbegin(); item != live.rend(); ++item) {
        if (shouldRemoveItem(**item)) removeItemFromStage(*item);
    }

    // Refills before the buffer pass, so new descriptions can enter in this same update.
    updateBuffer();

    // Oldest first; the entries are held, so a hook that changes the buffer cannot pull one away.
    const auto buffered = itemParamsBuffer_;
    for (auto entry = buffered.rbegin(); entry != buffered.rend(); ++entry) {
        // Positions shift as entries leave or a hook inserts at the front, so each entry is looked
        // up afresh and skipped if it has gone.
        const auto at = std::ranges::find(itemParamsBuffer_, *entry);
        if (at == itemParamsBuffer_.end()) continue;
        const auto index = static_cast<std::size_t>(at - itemParamsBuffer_.begin());
        if (configuration_.shouldAddItemOnUpdate && shouldInsertItemWithParams(**entry)) {
            addItemFromBuffer(index);
        } else if (shouldRemoveItemParams(**entry)) {
            removeParamsFromBuffer(index);
        }
    }
}

// The hook runs first, while the items and the buffer are still there to read.
void QZStage::finish() {
    if (configuration_.onFinish) configuration_.onFinish(*this);
    removeAllItemsFromStage();
}

void QZStage::addParamsToBuffer(StageItemParamsPtr params) {
    if (!params) throw std::invalid_argument("QZStage :: addParamsToBuffer - no description");
    itemParamsBuffer_.insert(itemParamsBuffer_.begin(), std::move(params));
}

// Compares addresses, so an equal copy of a description matches nothing and is ignored.
void QZStage::removeParamsFromBuffer(const StageItemParams& params) {
    const auto at =
        std::ranges::find_if(itemParamsBuffer_, [&](const auto& entry) { return entry.get() == &params; });
    if (at != itemParamsBuffer_.end()) itemParamsBuffer_.erase(at);
}

void QZStage::removeParamsFromBuffer(std::size_t index) {
    if (index < itemParamsBuffer_.size())
        itemParamsBuffer_.erase(itemParamsBuffer_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Asks once per call: a hook that adds 2 to an empty buffer with a minimum of 5 leaves it short
// until the next call. A minimum of 0 never asks.
void QZStage::updateBuffer() {
    if (itemParamsBuffer_.size() >= configuration_.minimumBufferSize) return;
    dispatchStageEvent(StagePhase::LowBuffer);
    if (configuration_.addNewItemParamsToBuffer) configuration_.addNewItemParamsToBuffer(*this);
}

// Bounds and cell keep their defaults here; an override that needs them, or wants an item without
// a node, has to fill them in itself.
StageItemPtr QZStage::addItem(const StageItemParams& params) {
    if (!params.newItem) throw std::invalid_argument("QZStage :: addItem - the description builds nothing");
    engine::NodePtr node = params.newItem(params);
    if (!node) throw std::invalid_argument("QZStage :: addItem - the description built nothing");
    return std::make_shared<StageItem>(StageItem{.node = group_->insert(std::move(node))});
}

StageItemPtr QZStage::addItemToStage(const StageItemParams& params) {
    StageItemPtr item = addItem(params);
    // An override may return null, which the culling pass would dereference if it were listed.
    if (!item) throw std::invalid_argument("QZStage :: addItemToStage - no item was made");
    items_.insert(items_.begin(), item);
    dispatchStageEvent(StagePhase::Add, item);
    return item;
}

// Throws for an index past the end. The description is held and later removed by identity, because
// listeners may shift or clear the buffer; if building throws, it stays buffered.
void QZStage::addItemFromBuffer(std::size_t index) {
    const StageItemParamsPtr params = itemParamsBuffer_.at(index);
    addItemToStage(*params);
    removeParamsFromBuffer(*params);
}

void QZStage::removeItem(const StageItem& item) {
    if (item.node) item.node->removeSelf();
}

void QZStage::removeItemFromStage(const StageItemPtr& item) {
    const auto at = std::ranges::find(items_, item);
    if (at == items_.end()) return;
    // The caller's may be the entry that is erased.
    const StageItemPtr held = item;  // NOLINT(performance-unnecessary-copy-initialization)
    // Listeners hear Remove while the item is still listed and its node not yet taken off, and
    // DidRemove after both steps. The second search is needed because they may have changed the
    // list.
    dispatchStageEvent(StagePhase::Remove, held);
    if (const auto still = std::ranges::find(items_, held); still != items_.end()) items_.erase(still);
    removeItem(*held);
    dispatchStageEvent(StagePhase::DidRemove, held);
}

// Walks the caller's vector in place, so it must not change meanwhile; items() would, as each
// removal erases from it.
void QZStage::removeItemsFromStage(const std::vector<StageItemPtr>& list) {
    for (auto item = list.rbegin(); item != list.rend(); ++item) removeItemFromStage(*item);
}

void QZStage::removeAllItemsFromStage() {
    const auto live = items_;
    for (auto item = live.rbegin(); item != live.rend(); ++item) removeItemFromStage(*item);
    items_.clear();
    itemsToRemove_.clear();
    itemParamsBuffer_.clear();
}

// The oldest item sits at the back; an empty stage gives null.
StageItemPtr QZStage::firstItem() const {
    return items_.empty() ? nullptr : items_.back();
}

StageItemPtr QZStage::lastItem() const {
    return items_.empty() ? nullptr : items_.front();
}

engine::Box QZStage::getInsertFrameAbsolute() const {
    const auto& c = configuration_;
    return {*c.stageOffsetLeft, *c.stageOffsetTop, *c.stageOffsetRight, *c.stageOffsetBottom};
}

// Each edge falls back on its own: an exit offset of -200 on the left alone widens only that side.
engine::Box QZStage::getRemoveFrameAbsolute() const {
    const auto& c = configuration_;
    return {c.stageExitOffsetLeft.value_or(*c.stageOffsetLeft),
            c.stageExitOffsetTop.value_or(*c.stageOffsetTop),
            c.stageExitOffsetRight.value_or(*c.stageOffsetRight),
            c.stageExitOffsetBottom.value_or(*c.stageOffsetBottom)};
}

namespace {

// Maps two opposite corners, so the result is a true box only while the group is neither rotated
// nor mirrored.
engine::Box toGroup(const engine::Group& group, const engine::Box& frame) {
    const engine::Vec2 topLeft = group.contentToLocal({frame.xMin, frame.yMin});
    const engine::Vec2 bottomRight = group.contentToLocal({frame.xMax, frame.yMax});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

engine::Box QZStage::getInsertFrame() const {
    return toGroup(*group_, getInsertFrameAbsolute());
}

engine::Box QZStage::getRemoveFrame() const {
    return toGroup(*group_, getRemoveFrameAbsolute());
}

engine::Vec2 QZStage::getStageOffset() const {
    return group_->contentToLocal({0, 0});
}

// A trigger at x = 100 with a width of 40 spans 80 to 120 in the group before it is mapped to the
// screen.
engine::Box QZStage::getItemParamsRect(const StageItemParams& params) const {
    const double halfWidth = params.triggerWidth / 2;
    const double halfHeight = params.triggerHeight / 2;
    const engine::Vec2 topLeft =
        group_->localToContent({params.triggerX - halfWidth, params.triggerY - halfHeight});
    const engine::Vec2 bottomRight =
        group_->localToContent({params.triggerX + halfWidth, params.triggerY + halfHeight});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool QZStage::rectIsInFrame(const engine::Box& rect) const {
    return rectIntersectsRect(rect, getInsertFrameAbsolute());
}

// Tests both frames, so an exit frame smaller than the insert frame cannot remove an item that is
// still in the latter.
bool QZStage::rectIsOutOfFrame(const engine::Box& rect) const {
    return !rectIntersectsRect(rect, getRemoveFrameAbsolute()) && !rectIsInFrame(rect);
}

// The wait counts from the first tick in frame: first seen at 10 with a triggerTick of 3, it
// enters from 13 on. Leaving the frame does not restart the count, but the rectangle must be in
// frame again to enter.
bool QZStage::shouldInsertItemWithParams(StageItemParams& params) {
    const bool inFrame = rectIsInFrame(getItemParamsRect(params));
    if (!params.triggerTick || !inFrame) return inFrame;
    params.startingTick = params.startingTick.value_or(tick_);
    return tick_ - *params.startingTick >= *params.triggerTick;
}

bool QZStage::shouldRemoveItemParams(const StageItemParams& params) const {
    return params.isRemovable && rectIsOutOfFrame(getItemParamsRect(params));
}

// Bounds of an item without a node are in group coordinates and need mapping before the test.
bool QZStage::shouldRemoveItem(const StageItem& item) const {
    if (item.node) return rectIsOutOfFrame(item.node->contentBounds());
    const engine::Vec2 topLeft = group_->localToContent({item.bounds.xMin, item.bounds.yMin});
    const engine::Vec2 bottomRight = group_->localToContent({item.bounds.xMax, item.bounds.yMax});
    return rectIsOutOfFrame({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void QZStage::dispatchStageEvent(StagePhase phase, StageItemPtr item) {
    const StageEvent event{.phase = phase, .target = this, .item = std::move(item)};
    onStageEvent.dispatch(event);
    bus_.notify(kStageEvent, event);
}

}  // namespace qz
