/*
 * Lays items out one after another along one axis in a group, and moves that group to scroll or to
 * bring an item to the centre. In lazy mode the loaded items are described by their lowest number
 * and their count, and loading adds one at either end as the group moves. An invisible overlay in
 * the same group takes the touches, which drag the list, go on to the item under the finger, or
 * end in a focus or a glide. Insertions and removals shift the entries that follow and resize the
 * overlay.
 */
#include "qzkivolibrary/widgets/QZScrollList.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {
namespace {

// Used when a caller asks for animation without giving a time, and when the list locks on an item
// by itself.
constexpr double kFocusTime = 100;
/// How long items take to make room, or to close a gap.
constexpr double kMoveTime = 250;
/// How far beyond a screen edge the loaded items must reach.
constexpr double kLoadMargin = 100;
/// The glide's speed is the touch's average speed in units per second over this, in units per frame.
constexpr double kSpeedDivisor = 50;

}  // namespace

QZScrollList::QZScrollList(engine::Engine& engine, Orientation orientation, ScrollListParams params)
    : Group(engine.display),
      engine_(engine),
      params_(std::move(params)),
      axis_(orientation == Orientation::Horizontal ? engine::Vec2{1, 0} : engine::Vec2{0, 1}) {
    if (params_.numItems <= 0 || !params_.itemCallback || !params_.centerX || !params_.centerY) {
        fail("Error: missing input arguments!");
    }
    center_ = {*params_.centerX, *params_.centerY};
    items_ = add<engine::Group>();
    headers_ = engine::makeNode<engine::Group>(engine.display);

    const engine::Box screen = engine.display.screen().visible;
    if (!params_.disableLazy) {
        // The first item loaded is the one to focus, not item 1. It must lie from 1 to numItems,
        // since later loads are placed against an entry that is already there.
        lowestItemLoaded_ = params_.initialFocus;
        targetNumItems_ = params_.numItems;
        for (int index = params_.initialFocus; index <= params_.numItems; ++index) {
            layOut(params_.itemCallback(index, 1), index, 1);
            ++numItemsLoaded_;
            const engine::Box bounds = itemsBounds();
            // The item that crosses the edge is kept. The group has not been moved to the centre
            // yet, so the loops further down load what is still lacking.
            if (bounds.xMax > screen.xMax || bounds.yMax > screen.yMax) break;
        }
        lazy_ = true;
    } else if (params_.sectionHeaderCallback && params_.sectionSizeCallback) {
        // With section callbacks, numItems counts the sections; the size callback gives the number
        // of items in one.
        for (int section = 1; section <= params_.numItems; ++section) {
            layOutHeader(params_.sectionHeaderCallback(section));
            const int size = params_.sectionSizeCallback(section);
            for (int index = 1; index <= size; ++index)
                layOut(params_.itemCallback(index, section), index, section);
        }
    } else {
        for (int index = 1; index <= params_.numItems; ++index)
            layOut(params_.itemCallback(index, 1), index, 1);
    }
    // The headers, and then the overlay, come after the items, so a place in entries_ is also the
    // item's place in this group. Later insertions by place rely on that.
    items_->insert(*headers_);

    const engine::Box bounds = itemsBounds();
    // The lower limit of 1 gives the overlay a size even when the items have none.
    overlay_ = items_->add<engine::Rect>(
        engine::Size{std::max(bounds.width(), 1.0), std::max(bounds.height(), 1.0)});
    overlay_->setAnchor({0, 0});
    overlay_->setPosition({bounds.xMin, bounds.yMin});
    overlay_->setVisible(false);
    // The overlay is not drawn, yet it has to be found by touches.
    overlay_->setHitTestable(true);
    touches_ = overlay_->onTouch.listen([this](const engine::TouchEvent& event) { return onTouch(event); });

    items_->setPosition(center_);
    if (!params_.scrollMaskFile.empty()) {
        auto texture = engine.display.textures().load(params_.scrollMaskFile);
        if (!texture) fail("QZScrollList : the mask {} could not be loaded", params_.scrollMaskFile);
        setMask({.texture = std::move(texture), .position = center_});
    }

    // One call loads at most one item, hence the loops. They end at the latest when the whole list
    // is loaded, because lazyLoad then gives false.
    while (lazyLoad(screen.width() / 2, screen.height() / 2)) {
    }
    while (lazyLoad(-screen.width() / 2, -screen.height() / 2)) {
    }
    // Without a time the list jumps to the item. This happens during construction, before a caller
    // can listen to onFocus, but the item itself is told.
    focus(find(params_.initialFocus, lazy_), std::nullopt, lazy_);
}

// The separate arguments overwrite the fields of the same meaning in `params` before the other
// constructor checks them.
QZScrollList::QZScrollList(engine::Engine& engine, Orientation orientation, int numItems,
                           ItemCallback itemCallback, std::string scrollMaskFile, ScrollListParams params,
                           bool disableFocus)
    : QZScrollList(engine, orientation, [&] {
          params.numItems = numItems;
          params.itemCallback = std::move(itemCallback);
          params.scrollMaskFile = std::move(scrollMaskFile);
          params.disableFocus = disableFocus;
          return std::move(params);
      }()) {}

double QZScrollList::sizeAlong(const engine::Node& node) const {
    return along({node.contentWidth(), node.contentHeight()});
}

void QZScrollList::layOut(const engine::NodePtr& node, int index, int section) {
    if (!node) fail("QZScrollList : the item callback gave no item for {} of section {}", index, section);
    const double size = sizeAlong(*node);
    // cursor_ is the trailing edge of what has been laid out, and the gap goes before an item, the
    // first one too. From a cursor of 0, with a gap of 10 and items of 100, the centres are 60 and
    // 170.
    const double centre = cursor_ + along({params_.xOffset, params_.yOffset}) + size / 2;
    // Items go before the header group, which lies after them all.
    items_->insert(entries_.size(), *node);
    node->setPosition(axis_ * centre);
    cursor_ = centre + size / 2;
    entries_.push_back({node, index, section});
}

void QZScrollList::layOutHeader(const engine::NodePtr& header) {
    // A null header is stored as well, so that the header of section n stays at place n - 1.
    sectionHeaders_.push_back(header);
    if (!header) return;
    const double size = sizeAlong(*header);
    headers_->insert(*header);
    // headerPreviousOffSet shifts the header alone; the cursor moves on by the header's size and
    // headerNextOffSet.
    header->setPosition(axis_ * (cursor_ + size / 2 + params_.headerPreviousOffSet));
    cursor_ += size + params_.headerNextOffSet;
}

// Loads at most one item and tells whether it did, so callers repeat it with the same step. The
// next item goes before the previous one when both are due, and a step of 0 along the axis loads
// nothing.
bool QZScrollList::lazyLoad(double dx, double dy) {
    if (!lazy_) return false;
    // Once the full number is loaded, lazy mode ends for good; only the constructor turns it on.
    lazy_ = numItemsLoaded_ < targetNumItems_;
    if (!lazy_) return false;
    const engine::Vec2 step{dx * axis_.x, dy * axis_.y};
    const engine::Box bounds = itemsBounds();
    const engine::Box screen = engine_.display.screen().visible;
    // The step is subtracted from the bounds before they are compared. With a screen edge at 480,
    // bounds that end at 700 and a step of 160, 540 is below 580, so the next item is due,
    // provided that its number is not beyond the target.
    const bool nextDue = ((step.x != 0 && bounds.xMax - step.x < screen.xMax + kLoadMargin) ||
                          (step.y != 0 && bounds.yMax - step.y < screen.yMax + kLoadMargin)) &&
                         lowestItemLoaded_ + numItemsLoaded_ <= targetNumItems_;
    const bool previousDue = ((step.x != 0 && bounds.xMin - step.x > screen.xMin - kLoadMargin) ||
                              (step.y != 0 && bounds.yMin - step.y > screen.yMin - kLoadMargin)) &&
                             lowestItemLoaded_ > 1;
    if (nextDue) {
        loadNext();
        return true;
    }
    if (previousDue) {
        loadPrevious();
        return true;
    }
    return false;
}

void QZScrollList::loadNext() {
    // With items 8 to 12 loaded, the lowest is 8 and the count 5, which makes 13 the next number.
    const int index = lowestItemLoaded_ + numItemsLoaded_;
    appendLoaded(index);
    ++numItemsLoaded_;
}

void QZScrollList::loadPrevious() {
    --lowestItemLoaded_;
    prependLoaded(lowestItemLoaded_);
    ++numItemsLoaded_;
}

void QZScrollList::appendLoaded(int index) {
    const auto node = params_.itemCallback(index, 1);
    if (!node) fail("QZScrollList : the item callback gave no item for {} of section 1", index);
    // Places the item against the last entry where it stands now, not at cursor_. With the last
    // one of size 100 at 170, a gap of 10 and a new size of 60, the centre is 260. The reference
    // must not be used after the push_back below, which may move the entries.
    const ScrollListEntry& last = entries_.back();
    const double lastSize = sizeAlong(*last.node);
    const double size = sizeAlong(*node);
    const double gap = along({params_.xOffset, params_.yOffset});
    items_->insert(entries_.size(), *node);
    node->setPosition(last.node->position() + axis_ * (lastSize / 2 + size / 2 + gap));
    entries_.push_back({node, index, 1});
    // The overlay covers the new item too.
    const engine::Vec2 grown = axis_ * (size + gap);
    overlay_->setSize({overlay_->width() + grown.x, overlay_->height() + grown.y});
}

void QZScrollList::prependLoaded(int index) {
    const auto node = params_.itemCallback(index, 1);
    if (!node) fail("QZScrollList : the item callback gave no item for {} of section 1", index);
    // This refers to the node and not to its entry, so it outlasts the insertion into entries_
    // below. The loaded items keep their positions, and the new one may get a negative coordinate.
    const engine::Node& first = *entries_.front().node;
    const engine::Vec2 grown = axis_ * (sizeAlong(*node) + along({params_.xOffset, params_.yOffset}));
    items_->insert(0, *node);
    // Its leading edges are those of the first item, and then it steps back before it.
    node->setPosition(first.position() +
                      engine::Vec2{(node->contentWidth() - first.contentWidth()) / 2,
                                   (node->contentHeight() - first.contentHeight()) / 2} -
                      grown);
    entries_.insert(entries_.begin(), {node, index, 1});
    overlay_->setSize({overlay_->width() + grown.x, overlay_->height() + grown.y});
    // The overlay is anchored at its top left corner, so growing extends it forwards only; it has
    // to step back to cover the new item.
    overlay_->translate(-grown);
}

// Gives an entry by number, counted from 1, and fails outside the range. The callers here pass
// lazy_ as `relative`: in lazy mode the number is the item's own, otherwise it is a place in
// entries_. The result refers into entries_ and lasts only until that changes.
const ScrollListEntry& QZScrollList::find(int number, bool relative) {
    const int count = lazy_ ? targetNumItems_ : static_cast<int>(entries_.size());
    if (number < 1 || number > count) fail(" Index out of bounds");
    int wanted = number;
    if (!relative && lazy_) wanted = number + lowestItemLoaded_ - 1;
    // Loads on, in the one direction or the other, until the item is there.
    while (lazy_ && wanted > lowestItemLoaded_ + numItemsLoaded_ - 1 && numItemsLoaded_ < targetNumItems_)
        loadNext();
    while (lazy_ && wanted < lowestItemLoaded_ && numItemsLoaded_ < targetNumItems_) loadPrevious();
    lazy_ = lazy_ && numItemsLoaded_ < targetNumItems_;
    const int offset = lowestItemLoaded_ - 1;
    // With 8 as the lowest loaded item, the offset is 7, so item 10 is at place 3, which is
    // entries_[2].
    const int place = (relative || lazy_) ? wanted - offset : number;
    return entries_.at(static_cast<std::size_t>(place - 1));
}

// False moves the list at once, true takes kFocusTime, and a number is the time itself. A number
// out of range fails, whereas a node that is not among the loaded entries is ignored.
void QZScrollList::focusOnItem(ItemRef item, Animated animated) {
    std::optional<double> time;
    if (const bool* flag = std::get_if<bool>(&animated)) {
        if (*flag) time = kFocusTime;
    } else {
        time = std::get<double>(animated);
    }
    if (const auto* number = std::get_if<int>(&item)) {
        focus(find(*number, lazy_), time, lazy_);
        return;
    }
    const engine::Node* wanted = std::get<const engine::Node*>(item);
    for (const auto& entry : entries_) {
        if (entry.node.get() == wanted) {
            focus(entry, time, lazy_);
            return;
        }
    }
}

void QZScrollList::focus(const ScrollListEntry& entry, std::optional<double> time, bool /*relative*/) {
    const auto current = focused_.lock();
    // Focusing the focused item again does nothing. A drag drops the focus, which is why the list
    // can lock on the same item afterwards.
    if (current == entry.node) return;
    // Taken out before anything else, because `entry` may refer into entries_, which the loading
    // below can move.
    const engine::NodePtr node = entry.node;
    loseFocus();

    const engine::Vec2 target = center_ - node->position();
    // This is where the group stands minus where it is to go, the sign that lazyLoad subtracts.
    // The items seen at the destination are thus loaded before the move begins.
    const engine::Vec2 ahead = items_->position() - target;
    while (lazyLoad(ahead.x * axis_.x, ahead.y * axis_.y)) {
    }
    engine::Vec2 place = center_ - node->position();
    if (params_.disableFocus) {
        if (params_.leftBorder && params_.rightBorder) {
            const double left = contentToLocal({*params_.leftBorder, 0}).x;
            const double right = contentToLocal({*params_.rightBorder, 0}).x;
            // Keeps the content covering the window. With borders at 0 and 300 and a width of
            // 1000, the place is held from -700 to 0; a list narrower than the window goes to the
            // left border, because the minimum is applied last.
            place.x = std::min(left, std::max(right - items_->contentWidth(), place.x));
        }
        if (params_.topBorder && params_.bottomBorder) {
            const double top = contentToLocal({0, *params_.topBorder}).y;
            const double bottom = contentToLocal({0, *params_.bottomBorder}).y;
            place.y = std::min(top, std::max(bottom - items_->contentHeight(), place.y));
        }
    }
    if (time) {
        focusTween_ = engine_.tweens.start(*items_, engine::tracksTo(*items_, {.x = place.x, .y = place.y}),
                                           {.time = *time});
    } else {
        focusTween_ = {};
        items_->setPosition(place);
    }
    // The item counts as focused, and is told so, when the tween starts and not when the list
    // arrives.
    focused_ = node;
    tell({.phase = ScrollListFocusPhase::Got, .target = node.get()});
}

void QZScrollList::tell(const ScrollListFocusEvent& event) {
    // The item hears of the change before the listeners of the list do.
    if (auto* focusable = dynamic_cast<ScrollListFocusable*>(event.target)) focusable->onFocus(event);
    onFocus.dispatch(event);
}

void QZScrollList::loseFocus() {
    // Emptied before anyone is told, so that a listener which calls this again finds no focus to
    // lose.
    const auto current = std::exchange(focused_, {}).lock();
    if (!current) return;
    // Kept for the end of the touch, where a quick swipe is judged by the item that had the focus
    // before it.
    lastFocus_ = current;
    tell({.phase = ScrollListFocusPhase::Lost, .target = current.get()});
}

std::vector<engine::NodePtr> QZScrollList::getItems() const {
    std::vector<engine::NodePtr> items;
    for (const auto& entry : entries_) items.push_back(entry.node);
    return items;
}

void QZScrollList::alignWithMinBorder() {
    const engine::Box bounds = itemsBounds();
    // An absent border leaves its axis alone. With the border at 10 and the items beginning at 40,
    // the group moves by -30.
    items_->translate({params_.leftBorder ? *params_.leftBorder - bounds.xMin : 0,
                       params_.topBorder ? *params_.topBorder - bounds.yMin : 0});
}

void QZScrollList::alignWithMaxBorder() {
    const engine::Box bounds = itemsBounds();
    items_->translate({params_.rightBorder ? *params_.rightBorder - bounds.xMax : 0,
                       params_.bottomBorder ? *params_.bottomBorder - bounds.yMax : 0});
}

void QZScrollList::moveGroup(double dx, double dy) {
    // One pair of borders serves both axes, the horizontal ones first, so the step has to lie
    // along the list's own axis.
    glideStep(dx, dy, params_.leftBorder ? params_.leftBorder : params_.topBorder,
              params_.rightBorder ? params_.rightBorder : params_.bottomBorder);
}

// Gives a place in entries_, counted from 1, which in lazy mode can differ from the item's number.
// The search stops where the distance begins to grow, so it relies on the entries being in order
// along the axis.
std::optional<int> QZScrollList::getClosestItem() const {
    if (entries_.empty()) return std::nullopt;
    const double offset = along(items_->position() - center_);
    const auto distance = [&](std::size_t place) {
        // With the group 165 before the centre and items at 60, 170 and 280, the distances are
        // 105, 5 and 115, so the second is closest. Of two equally close items the later one wins.
        return std::abs(along(entries_[place].node->position()) + offset);
    };
    std::size_t best = 0;
    while (best + 1 < entries_.size() && distance(best + 1) <= distance(best)) ++best;
    return static_cast<int>(best) + 1;
}

std::optional<int> QZScrollList::lockOnClosestItem() {
    const auto closest = getClosestItem();
    // Indexes entries_ directly instead of calling find, which would take the place for an item
    // number in lazy mode.
    if (closest) focus(entries_[static_cast<std::size_t>(*closest - 1)], kFocusTime, false);
    return closest;
}

void QZScrollList::lockOnNextItem(int closest, bool right) {
    const int count = static_cast<int>(entries_.size());
    if (right && closest < count) {
        // `closest` counts from 1, so as an index it already means the entry after it, and 2 less
        // means the one before. At either end of the list nothing happens.
        focus(entries_[static_cast<std::size_t>(closest)], kFocusTime, false);
    } else if (!right && closest > 1) {
        focus(entries_[static_cast<std::size_t>(closest - 2)], kFocusTime, false);
    }
}

void QZScrollList::addItemToList(int index, const engine::NodePtr& item, bool animated,
                                 const InsertionAnimation& animation) {
    addItemToList(index, 1, item, animated, animation);
}

void QZScrollList::addItemToList(int index, int section, const engine::NodePtr& item, bool animated,
                                 const InsertionAnimation& animation) {
    if (!item) fail("QZScrollList : there is no item to add");
    // Looks for the entry that the new one goes in front of: the one with its number, the first of
    // the next section when it ends its own, or the first loaded one when it comes before them.
    // Without a match it goes to the end.
    const auto before = std::ranges::find_if(entries_, [&](const ScrollListEntry& entry) {
        return (entry.section == section && entry.index == index) ||
               (entry.section == section + 1 && entry.index == 1) ||
               (lazy_ && entry.section == section && index <= lowestItemLoaded_);
    });
    const auto place = static_cast<std::size_t>(before - entries_.begin());
    const bool taken = before != entries_.end() && before->section == section && before->index == index;
    const double gap = along({params_.xOffset, params_.yOffset});
    const engine::Vec2 grown = axis_ * (sizeAlong(*item) + gap);

    items_->insert(place, *item);
    if (before != entries_.end()) {
        const engine::Node& next = *before->node;
        // The new item takes over the leading edges of the next one, which then moves on by
        // `grown`. With the next item of size 100 at 60, a new size of 40 and a gap of 10, the new
        // centre is 30 and the next moves to 110.
        item->setPosition(next.position() + engine::Vec2{(item->contentWidth() - next.contentWidth()) / 2,
                                                         (item->contentHeight() - next.contentHeight()) / 2});
    } else if (!entries_.empty()) {
        const engine::Node& last = *entries_.back().node;
        item->setPosition(last.position() + axis_ * (sizeAlong(last) / 2 + sizeAlong(*item) / 2 + gap));
    } else {
        item->setPosition(axis_ * (gap + sizeAlong(*item) / 2));
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), {item, index, section});

    // What follows moves on; the headers of this section and those before it stay.
    std::erase_if(moves_, [](const engine::Tween& move) { return !move.active(); });
    for (std::size_t after = place + 1; after < entries_.size(); ++after) {
        moveBy(*entries_[after].node, grown, animated);
    }
    // Headers are stored from 0 and sections counted from 1, so for section 2 this begins with the
    // header of section 3.
    for (std::size_t header = static_cast<std::size_t>(section); header < sectionHeaders_.size(); ++header) {
        if (sectionHeaders_[header]) moveBy(*sectionHeaders_[header], grown, animated);
    }
    if (animated) {
        if (animation) {
            animation(*item);
        } else {
            // Read before the scale is set to 0, so that the item grows to the scale it came with
            // and not to 1.
            const engine::Vec2 scale = item->scale();
            item->setScale(0);
            moves_.push_back(engine_.tweens.start(
                *item, engine::tracksTo(*item, {.xScale = scale.x, .yScale = scale.y}), {.time = kMoveTime}));
        }
        // Started after the moves, it ends on the frame they end, after them.
        moves_.push_back(engine_.tweens.start(
            *items_, {},
            {.time = kMoveTime,
             .onComplete = [this, weak = std::weak_ptr(item), index, section, grown, taken] {
                 // The weak pointer does not keep alive an item that is removed before the moves
                 // end. It then gives null, which finishInsertion only compares.
                 finishInsertion(weak.lock().get(), index, section, grown, taken);
             }}));
    } else {
        finishInsertion(item.get(), index, section, grown, taken);
    }
    // `place` is the new entry itself, so a list with focus jumps to what was added, even while
    // the others are still moving.
    if (!params_.disableFocus) focus(entries_[place], std::nullopt, false);
}

void QZScrollList::finishInsertion(const engine::Node* item, int index, int section, engine::Vec2 grown,
                                   bool renumber) {
    // An item taken out again before the moves were over has given its room back and lowered the numbers
    // after it already: this puts both right.
    overlay_->setSize({overlay_->width() + grown.x, overlay_->height() + grown.y});
    if (!renumber) return;
    // Adding at 3 turns the old 3, 4 and 5 into 4, 5 and 6. The new item has its number already
    // and is told apart by its address.
    for (auto& entry : entries_) {
        if (entry.node.get() != item && entry.section == section && entry.index >= index) ++entry.index;
    }
}

void QZScrollList::removeItemFromList(int index, bool animated, const RemovalAnimation& animation) {
    removeItemFromList(index, 1, animated, animation);
}

void QZScrollList::removeItemFromList(int index, int section, bool animated,
                                      const RemovalAnimation& animation) {
    const auto found = std::ranges::find_if(entries_, [&](const ScrollListEntry& entry) {
        return entry.section == section && entry.index == index;
    });
    if (found == entries_.end()) return;
    const engine::NodePtr item = found->node;
    const engine::Vec2 gap = axis_ * (sizeAlong(*item) + along({params_.xOffset, params_.yOffset}));
    // The focus is cleared without a Lost event, and lastFocus_ is left as it was.
    if (focused_.lock() == item) focused_.reset();
    auto finish = [this, weak = std::weak_ptr<engine::Node>(item), gap, index, section, animated] {
        const auto node = weak.lock();
        // Looked up again by node, because other changes may have shifted the entries during the
        // animation. If the item is gone by then, nothing happens, so calling this twice removes
        // it only once.
        const auto at =
            std::ranges::find_if(entries_, [&](const ScrollListEntry& entry) { return entry.node == node; });
        if (node && at != entries_.end()) {
            finishRemoval(static_cast<std::size_t>(at - entries_.begin()), gap, index, section, animated);
        }
    };
    if (!animated) {
        finish();
    } else if (animation) {
        // The item stays in the list until the caller's animation calls `finish`.
        animation(*item, std::move(finish));
    } else {
        moves_.push_back(engine_.tweens.start(*item, engine::tracksTo(*item, {.xScale = 0, .yScale = 0}),
                                              {.time = kMoveTime, .onComplete = std::move(finish)}));
    }
}

void QZScrollList::finishRemoval(std::size_t place, engine::Vec2 gap, int index, int section, bool animated) {
    // Holds the item through the erase, so that it can still be taken off the display.
    const engine::NodePtr item = entries_[place].node;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
    item->removeSelf();
    for (std::size_t after = place; after < entries_.size(); ++after) {
        // The callback runs for each entry moved by a tween. Where the closest item already has
        // the focus, focus() returns at once.
        moveBy(*entries_[after].node, -gap, animated, [this] {
            if (!entries_.empty()) lockOnClosestItem();
        });
        // Removing 4 turns 5 and 6 into 4 and 5; other sections keep their numbers.
        if (entries_[after].section == section && entries_[after].index >= index) --entries_[after].index;
    }
    for (std::size_t header = static_cast<std::size_t>(section); header < sectionHeaders_.size(); ++header) {
        if (sectionHeaders_[header]) moveBy(*sectionHeaders_[header], -gap, animated);
    }
    overlay_->setSize({std::max(overlay_->width() - gap.x, 0.0), std::max(overlay_->height() - gap.y, 0.0)});
    if (!animated && !entries_.empty()) lockOnClosestItem();
}

// `done` runs only after an animated move. Without animation it is dropped, and finishRemoval
// locks on the closest item itself.
void QZScrollList::moveBy(engine::Node& node, engine::Vec2 offset, bool animated,
                          std::function<void()> done) {
    if (!animated) {
        node.translate(offset);
        return;
    }
    moves_.push_back(
        engine_.tweens.start(node, engine::tracksTo(node, {.x = offset.x, .y = offset.y, .delta = true}),
                             {.time = kMoveTime, .onComplete = std::move(done)}));
}

engine::Node* QZScrollList::getItemUnderEvent(engine::Vec2 point) const {
    // Items are tried before headers, and the first whose bounds hold the point wins.
    for (const auto& entry : entries_) {
        if (entry.node->contentBounds().contains(point)) return entry.node.get();
    }
    for (const auto& header : headers_->children()) {
        if (header->contentBounds().contains(point)) return header.get();
    }
    return nullptr;
}

bool QZScrollList::onTouch(const engine::TouchEvent& event) {
    engine_.input.setFocus(*overlay_, event.id);
    switch (event.phase) {
        case engine::TouchPhase::Began:
            lastPoint_ = event.point;
            dragging_ = false;
            touchStart_ = event.time;
            // A new touch stops a list that is still gliding.
            glide_.reset();
            break;
        case engine::TouchPhase::Moved: {
            engine::Vec2 step{};
            if (lastPoint_) {
                // Movement across the axis is removed here, so it neither scrolls the list nor
                // starts a drag.
                step = {(event.point.x - lastPoint_->x) * axis_.x, (event.point.y - lastPoint_->y) * axis_.y};
            } else {
                dragging_ = false;
            }
            lazyLoad(step.x, step.y);
            // lastPoint_ stays put until the drag starts, so small moves add up: after two moves
            // of 3 the step is 6. A slow drag thus passes the threshold too, and the list then
            // catches up with the finger in one step.
            if (!dragging_ && std::abs(along(step)) > kMoveSensitivity) dragging_ = true;
            if (dragging_) {
                const engine::Box bounds = itemsBounds();
                // A step that would reach a border is dropped whole.
                if (params_.leftBorder && step.x > 0 && bounds.xMin + step.x >= *params_.leftBorder)
                    step.x = 0;
                // With the border at 300, an end at 310 and a step of -15, the end would be at
                // 295, so the list stays at 310.
                if (params_.rightBorder && step.x < 0 && bounds.xMax + step.x <= *params_.rightBorder)
                    step.x = 0;
                if (params_.topBorder && step.y > 0 && bounds.yMin + step.y >= *params_.topBorder) step.y = 0;
                if (params_.bottomBorder && step.y < 0 && bounds.yMax + step.y <= *params_.bottomBorder)
                    step.y = 0;
                items_->translate(step);
                lastPoint_ = event.point;
                // Only the first step of a drag finds a focus to lose; later ones return at once.
                loseFocus();
            }
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            lastPoint_.reset();
            engine_.input.clearFocus(event.id);
            if (!dragging_) {
                // The item gets the touch only here, so from the list it sees the end of a tap but
                // not its beginning.
                if (engine::Node* item = getItemUnderEvent(event.point)) item->dispatchTouch(event);
            } else if (!params_.disableFocus) {
                const auto closest = getClosestItem();
                const double travel = along(event.point - event.start);
                // A quick swipe may be too short to bring another item closest. If the closest is
                // still the one that had the focus, the list goes on to its neighbour: the next
                // one when the finger moved towards lower coordinates.
                if (closest && event.time - touchStart_ < kTimeSensitivity &&
                    std::abs(travel) > kMoveSensitivity &&
                    entries_[static_cast<std::size_t>(*closest - 1)].node == lastFocus_.lock()) {
                    lockOnNextItem(*closest, travel < 0);
                }
                // Also covers a swipe at the end of the list, where there is no neighbour to lock
                // on.
                if (!getFocusedItem()) lockOnClosestItem();
            } else {
                // A touch that took no time has no speed to glide at.
                const double seconds = (event.time - touchStart_) / 1000;
                if (seconds > 0) {
                    const engine::Vec2 travel = event.point - event.start;
                    // A travel of 300 in 0.2 seconds is 1500 units per second, and divided by 50
                    // gives 30 units per frame.
                    startGlide({travel.x / seconds / kSpeedDivisor * axis_.x,
                                travel.y / seconds / kSpeedDivisor * axis_.y});
                }
            }
            break;
        }
    }
    // True from the moment the touch counts as a drag, its end included, since the end does not
    // reset dragging_.
    return dragging_;
}

void QZScrollList::startGlide(engine::Vec2 speed) {
    glideSpeed_ = speed;
    const auto minBorder = params_.leftBorder ? params_.leftBorder : params_.topBorder;
    const auto maxBorder = params_.rightBorder ? params_.rightBorder : params_.bottomBorder;
    glide_ = engine_.onEnterFrame.listen([this, minBorder, maxBorder](double /*time*/) {
        // The glide ends when the items have left the display or when both components are below
        // the minimum speed.
        if (items_->isRemoved() ||
            (std::abs(glideSpeed_.x) < kMinMoveSpeed && std::abs(glideSpeed_.y) < kMinMoveSpeed)) {
            glide_.reset();
            return;
        }
        glideStep(glideSpeed_.x, glideSpeed_.y, minBorder, maxBorder);
        glideSpeed_ = glideSpeed_ * kFriction;
    });
}

void QZScrollList::glideStep(double dx, double dy, std::optional<double> minBorder,
                             std::optional<double> maxBorder) {
    // Loading comes first, so that the borders are checked against bounds that include the new
    // items.
    while (lazyLoad(dx, dy)) {
    }
    const engine::Box bounds = itemsBounds();
    const auto limit = [&](double step, double low, double high) {
        // An axis without movement must give 0 here. If it came to the next test, it could be
        // found to fit between borders meant for the other axis, and that would stop the glide.
        if (step == 0) return std::optional(0.0);
        if (minBorder && maxBorder && low >= *minBorder && high <= *maxBorder) return std::optional<double>();
        // Unlike a drag, a step past a border is shortened to end on it: with the border at 300,
        // an end at 320 and a step of -50, the step becomes -20. The lower border is applied last
        // and so wins when both cannot be met.
        if (maxBorder && high + step < *maxBorder) step = *maxBorder - high;
        if (minBorder && low + step > *minBorder) step = *minBorder - low;
        return std::optional(step);
    };
    const auto x = limit(dx, bounds.xMin, bounds.xMax);
    const auto y = limit(dy, bounds.yMin, bounds.yMax);
    // The whole list fits between the borders: there is nothing to glide to.
    if (!x || !y) {
        glide_.reset();
        return;
    }
    items_->translate({*x, *y});
}

}  // namespace qz
