/*
 * Keeps the screens as children of one group, so that the drawing order is the stack order.
 * Screens come in through `insertContent`, which ties them to the stack, and leave through `pop`,
 * which stops them, removes them and goes on to a finished screen beneath. Two flags on each
 * screen steer this: one says that a pop has begun, the other that the screen goes once a pop
 * uncovers it. Callbacks may push and pop in the middle of this, so the loops here work on a copy
 * or look at the stack afresh.
 */
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

#include <algorithm>
#include <ranges>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/ui/screens/QZDefaultContent.hpp"

namespace qz {
namespace {

constexpr double kMargin = 8;

struct Extent {
    std::optional<double> width, height, anchorX, anchorY;
};

// Without an anchor the box starts one margin outside the screen's edge; with one it is placed
// around the stack's own origin. A screen 320 wide with its left at 0 gives a width of 336 from
// -8, while a width of 200 with `anchorX` 0.5 starts at -100.
engine::Box extentOf(const Extent& config, const ScreenDimensions& screen) {
    const engine::Size size{config.width.value_or(screen.screenWidth + 2 * kMargin),
                            config.height.value_or(screen.screenHeight + 2 * kMargin)};
    return engine::Box::at({config.anchorX ? -*config.anchorX * size.width : screen.screenLeft - kMargin,
                            config.anchorY ? -*config.anchorY * size.height : screen.screenTop - kMargin},
                           size);
}

// The cast is unchecked. It holds because only `insertContent` adds to the stack's group, and it
// takes nothing but screens.
ScreenPtr asScreen(const engine::NodePtr& node) {
    return std::static_pointer_cast<Screen>(node);
}

}  // namespace

QZContentStack::QZContentStack(const UiContext& ui, ContentStackConfig config)
    : Group(ui.engine.display),
      GameObject(ui, std::move(config.notifications)),
      ui_(ui),
      callbacks_(std::move(config.callbacks)),
      width_(config.width),
      height_(config.height),
      anchorX_(config.anchorX),
      anchorY_(config.anchorY),
      followScreen_(ui.screenChanged.listen([this] { layOut(); })) {
    extent_ = add<engine::Rect>(extentOf({width_, height_, anchorX_, anchorY_}, ui.screen));
    extent_->setVisible(false);
    stack_ = add<engine::Group>();
}

void QZContentStack::layOut() {
    const engine::Box extent = extentOf({width_, height_, anchorX_, anchorY_}, ui_.screen);
    extent_->setSize(extent.size());
    extent_->setPosition(extent.center());
    // A screen may push or pop others as it lays itself out.
    const std::vector<engine::NodePtr> screens = stack_->children();
    for (const auto& screen : screens) {
        // The copied list keeps a screen alive after an earlier one has popped it, so removed ones
        // must be skipped.
        if (!screen->isRemoved()) ui_.engine.faults.guard([&] { asScreen(screen)->layOut(); });
    }
}

QZContentStack::~QZContentStack() = default;

std::optional<std::string_view> QZContentStack::getPathOfContent(const Screen& screen) const {
    if (screen.currentContentStack() != this) return std::nullopt;
    return screen.path();
}

ScreenPtr QZContentStack::peekContent(int index) const {
    const int position = positionOf(index);
    // `std::cmp_greater_equal` compares the signed position with the unsigned count by value,
    // without a conversion.
    if (position < 0 || std::cmp_greater_equal(position, getAmountContents())) return nullptr;
    return asScreen(stack_->children()[static_cast<std::size_t>(position)]);
}

ScreenPtr QZContentStack::pushContent(std::string_view path) {
    const auto module = ui_.modules.require<ScreenModule>(path);
    if (!module) return pushContent<QZDefaultContent>();
    auto screen = (*module)(*this);
    insertContent(kOnTop, *screen, path);
    return screen;
}

ScreenPtr QZContentStack::popContentAtIndex(int index) {
    if (isEmpty()) {
        print("WARNING : QZContentStack : attempting to popContent on an empty contentStack .");
        return nullptr;
    }
    auto screen = peekContent(index);
    // The message counts from 1: index 5 is reported as 6.
    check(screen, "WARNING : QZContentStack : popContentAtIndex : there is no content at index {} .",
          positionOf(index) + 1);
    pop(screen);
    return screen;
}

// Finds the top anew each round, since stopping a screen may push or pop others. Screens already
// being popped are passed over; `pop` returns at once for them, so the loop would otherwise never
// end.
void QZContentStack::popAllContents() {
    while (const auto screen = topStayingContent()) pop(screen);
}

void QZContentStack::popOrStopContent(Screen& screen) {
    if (!getIndexOfContent(screen)) return;
    if (const auto top = peekContent(); top.get() == &screen) {
        pop(top);
    } else {
        // Marked before it is stopped, because its stop callbacks may pop the screens above, and
        // that pop has to find the mark.
        setWillPopContent(screen);
        stopContent(screen);
    }
}

void QZContentStack::onStop() {
    // The callback comes first, so it still sees the screens in place.
    callbacks_.onStop(*this);
    popAllContents();
}

// With three screens, -1 gives 2 and -4 gives -1, so the result can lie outside the stack on
// either side and callers must check it.
int QZContentStack::positionOf(int index) const {
    return index < 0 ? index + static_cast<int>(getAmountContents()) : index;
}

// An index too far below the top is raised to the bottom: -5 with three screens gives -2 and then
// 0. This runs after the screen's constructor, in which `currentContentStack()` is therefore still
// null.
void QZContentStack::insertContent(int index, Screen& screen, std::string_view path) {
    stack_->insert(static_cast<std::size_t>(std::max(0, positionOf(index))), screen);
    screen.path_ = path;
    // Weak, so that a screen held elsewhere does not keep its stack alive.
    screen.currentContentStack_ = engine::weakFrom(*this);
    // However the screen leaves the display, it is no longer this stack's.
    screen.onRemoved.listen([&screen] { screen.currentContentStack_.reset(); }).detach();
}

void QZContentStack::loadThen(LoadingConfig loading, std::function<void()> push) {
    const auto complete = [callback = std::move(loading.callback), push = std::move(push)] {
        callback();
        push();
    };
    const auto module =
        ui_.platform.simulator ? nullptr : ui_.modules.require<LoadingScreenModule>(kLoadingScreenPath);
    // Without a loading screen the push still waits for the timer, so it does not happen inside
    // the caller's own call.
    if (!module) {
        startTimer(0, complete);
        return;
    }
    // The caller's callback has been moved into `complete`, so calling this one runs that callback
    // and then the push.
    loading.callback = complete;
    const auto screen = (*module)(*this, std::move(loading));
    insertContent(kOnTop, *screen, kLoadingScreenPath);
    screen->gameObject_start();
}

void QZContentStack::pop(const ScreenPtr& screen) {
    // The flag stays set, so a second request for the same screen, such as from its own stop
    // callback, ends here.
    if (std::exchange(screen->beingPopped_, true)) return;
    // Keeps the stack alive to the end, even if a callback lets go of the last other reference.
    const auto self = engine::sharedFrom(*this);
    try {
        stopContent(*screen);
    } catch (...) {
        screen->removeSelf();  // or it would cover the game for good
        throw;
    }
    screen->removeSelf();
    // Calls itself down through finished screens. With A, B and C from the bottom and B marked,
    // popping C pops B as well and stops at A.
    if (const auto uncovered = peekContent(); uncovered && uncovered->willAutoPop_) pop(uncovered);
}

ScreenPtr QZContentStack::topStayingContent() const {
    for (const auto& child : stack_->children() | std::views::reverse) {
        if (auto screen = asScreen(child); !screen->beingPopped_) return screen;
    }
    return nullptr;
}

}  // namespace qz
