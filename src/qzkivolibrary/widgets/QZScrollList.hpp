#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Touch.hpp"
#include "engine/time/Tweens.hpp"

namespace engine {
class Engine;
class Rect;
}  // namespace engine

namespace qz {

struct ScrollListParams {
    /// With both section callbacks on a list that loads everything at once, the number of sections.
    int numItems = 0;
    /// Makes the item of that data index (in a list of sections, its number in its section), from 1.
    std::function<engine::NodePtr(int index, int section)> itemCallback{};
    /// The focus point, in the list's own coordinates; required.
    std::optional<double> centerX{};
    std::optional<double> centerY{};
    /// A mask over the whole list, centred on the focus point.
    std::string scrollMaskFile{};
    /// Scrolls freely, gliding on after a drag, in place of bringing an item to the focus point.
    bool disableFocus = false;
    /// The item focused first: a data index while the list loads lazily, else a place in the list.
    int initialFocus = 1;
    /// Makes every item at once, in place of those near the screen.
    bool disableLazy = false;
    std::function<engine::NodePtr(int section)> sectionHeaderCallback{};
    std::function<int(int section)> sectionSizeCallback{};
    /// The gap before each item.
    double xOffset = 0;
    double yOffset = 0;
    /// Shifts a header without moving what follows it; then the gap after it.
    double headerPreviousOffSet = 0;
    double headerNextOffSet = 0;
    /// Limits in content coordinates for dragging, gliding and focusing.
    std::optional<double> leftBorder{};
    std::optional<double> rightBorder{};
    std::optional<double> topBorder{};
    std::optional<double> bottomBorder{};
};

/// An item of a list, with the numbers that the list gave it.
struct ScrollListEntry {
    engine::NodePtr node;
    int index = 1;
    int section = 1;
};

enum class ScrollListFocusPhase { Got, Lost };

struct ScrollListFocusEvent {
    ScrollListFocusPhase phase = ScrollListFocusPhase::Got;
    engine::Node* target = nullptr;
};

/// An item that hears its own focus events, from the first one, which comes while the list is built.
class ScrollListFocusable {
public:
    virtual ~ScrollListFocusable() = default;
    virtual void onFocus(const ScrollListFocusEvent& event) = 0;
};

/// Items in a row or a column that a finger drags along. A focus list brings an item to the focus point after
/// each drag, a quick swipe one item on; a free-scrolling list glides on and stops at its borders. Items are
/// made as they come near the screen unless all are made at once.
class QZScrollList final : public engine::Group {
public:
    enum class Orientation { Horizontal, Vertical };
    /// A place in the list or, while it loads lazily, a data index; or the item itself.
    using ItemRef = std::variant<int, const engine::Node*>;
    /// True for 100 ms, or a time in ms.
    using Animated = std::variant<bool, double>;

    static constexpr double kMoveSensitivity = 10;
    static constexpr double kTimeSensitivity = 500;
    static constexpr double kFriction = 0.9;
    static constexpr double kMinMoveSpeed = 0.2;

    using ItemCallback = std::function<engine::NodePtr(int index, int section)>;

    /// Throws "Error: missing input arguments!" without items, an item callback or a focus point.
    QZScrollList(engine::Engine& engine, Orientation orientation, ScrollListParams params);
    /// The same, with the first four settings given apart; they replace those of `params`.
    QZScrollList(engine::Engine& engine, Orientation orientation, int numItems, ItemCallback itemCallback,
                 std::string scrollMaskFile, ScrollListParams params, bool disableFocus = false);

    /// Throws " Index out of bounds" for a number outside the list.
    void focusOnItem(ItemRef item, Animated animated = false);
    [[nodiscard]] std::vector<engine::NodePtr> getItems() const;
    [[nodiscard]] engine::Node* getFocusedItem() const { return focused_.lock().get(); }
    [[nodiscard]] engine::Node* lastFocus() const { return lastFocus_.lock().get(); }
    /// Moves the items onto the borders that are set, at their leading or their trailing edges.
    void alignWithMinBorder();
    void alignWithMaxBorder();
    /// One step of a free-scrolling list, held within its borders.
    void moveGroup(double dx, double dy);

    /// Plays on an item that leaves, and calls the function once it has.
    using RemovalAnimation = std::function<void(engine::Node& item, std::function<void()> done)>;
    /// Plays on an item that arrives, while the others make room.
    using InsertionAnimation = std::function<void(engine::Node& item)>;
    /// Inserts the item as number `index` of its section, before the item that has that number, and moves
    /// what follows on; with `animated`, in 250 ms, while the item plays its animation (by default it grows
    /// from nothing). The items of its section are renumbered and the touch area grows once the moves are
    /// over. A focus list focuses the new item at once.
    void addItemToList(int index, const engine::NodePtr& item, bool animated = false,
                       const InsertionAnimation& animation = {});
    void addItemToList(int index, int section, const engine::NodePtr& item, bool animated = false,
                       const InsertionAnimation& animation = {});
    /// Nothing when no item of the section has that number. By default an item shrinks away as it leaves.
    void removeItemFromList(int index, bool animated = false, const RemovalAnimation& animation = {});
    void removeItemFromList(int index, int section, bool animated = false,
                            const RemovalAnimation& animation = {});

    /// Loads the item next to those loaded when the step brings it near the screen, and answers whether
    /// it did.
    bool lazyLoad(double dx, double dy);
    /// The place, from 1, of the item nearest the focus point; nothing without items.
    [[nodiscard]] std::optional<int> getClosestItem() const;
    std::optional<int> lockOnClosestItem();
    void lockOnNextItem(int closest, bool right);
    /// The first item under the point, in content coordinates, or else the first header; null for none.
    [[nodiscard]] engine::Node* getItemUnderEvent(engine::Vec2 point) const;

    [[nodiscard]] engine::Group& itemsGroup() const { return *items_; }
    [[nodiscard]] const std::vector<ScrollListEntry>& entries() const { return entries_; }
    [[nodiscard]] bool isLazy() const { return lazy_; }
    [[nodiscard]] int lowestItemLoaded() const { return lowestItemLoaded_; }
    [[nodiscard]] int numItemsLoaded() const { return numItemsLoaded_; }
    [[nodiscard]] bool isGliding() const { return glide_.active(); }
    /// The invisible rectangle that takes the list's touches, over all its items.
    [[nodiscard]] const engine::Rect& touchArea() const { return *overlay_; }

    /// An item gets the focus, or loses it. The item hears it first, when it is `ScrollListFocusable`.
    engine::Event<void(const ScrollListFocusEvent&)> onFocus;

private:
    [[nodiscard]] double along(engine::Vec2 value) const { return value.x * axis_.x + value.y * axis_.y; }
    [[nodiscard]] double sizeAlong(const engine::Node& node) const;
    [[nodiscard]] engine::Box itemsBounds() const { return items_->contentBounds(); }
    void layOut(const engine::NodePtr& node, int index, int section);
    void layOutHeader(const engine::NodePtr& header);
    void appendLoaded(int index);
    void prependLoaded(int index);
    void loadNext();
    void loadPrevious();
    [[nodiscard]] const ScrollListEntry& find(int number, bool relative);
    void focus(const ScrollListEntry& entry, std::optional<double> time, bool relative);
    void loseFocus();
    void tell(const ScrollListFocusEvent& event);
    bool onTouch(const engine::TouchEvent& event);
    void startGlide(engine::Vec2 speed);
    void moveBy(engine::Node& node, engine::Vec2 offset, bool animated, std::function<void()> done = {});
    void finishInsertion(const engine::Node* item, int index, int section, engine::Vec2 grown, bool renumber);
    void finishRemoval(std::size_t place, engine::Vec2 gap, int index, int section, bool animated);
    void glideStep(double dx, double dy, std::optional<double> minBorder, std::optional<double> maxBorder);

    engine::Engine& engine_;
    ScrollListParams params_;
    engine::Vec2 axis_;
    engine::Vec2 center_;
    std::shared_ptr<engine::Group> items_;
    std::shared_ptr<engine::Group> headers_;
    /// By section, from 1; null where a section has none.
    std::vector<engine::NodePtr> sectionHeaders_;
    std::vector<engine::Tween> moves_;
    std::shared_ptr<engine::Rect> overlay_;
    std::vector<ScrollListEntry> entries_;
    double cursor_ = 0;

    bool lazy_ = false;
    int lowestItemLoaded_ = 1;
    int numItemsLoaded_ = 0;
    int targetNumItems_ = 0;

    std::weak_ptr<engine::Node> focused_;
    std::weak_ptr<engine::Node> lastFocus_;
    engine::Tween focusTween_;

    std::optional<engine::Vec2> lastPoint_;
    bool dragging_ = false;
    double touchStart_ = 0;
    engine::Handle touches_;
    engine::Handle glide_;
    engine::Vec2 glideSpeed_;
};

}  // namespace qz
