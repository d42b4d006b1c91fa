/*
 * Checks who receives the back key and touches when several parties want them. Back key handlers
 * sit in lists that run their front entry, and locks, blockers or a stopped list take handlers out
 * of play. Touch locks are nodes within a group that swallow touches and taps over an area, and
 * the touch control turns the moves of one followed finger into bus events. Handlers write to the
 * fixture's log, and takeLog empties it between steps, so each comparison covers what happened
 * since the last one.
 */
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchControl.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using BackKeyTest = TouchFixture;
using TouchLockTest = TouchFixture;
using TouchControlTest = TouchFixture;

TEST_F(BackKeyTest, RunsOnlyTheFrontHandlerAndAlwaysSwallowsTheKey) {
    auto& backKey = ui().backKey;
    EXPECT_TRUE(pressKey());

    const auto park = backKey.insertBackKeyListener(note("park"));
    const auto behind = backKey.insertBackKeyListener(note("behind"), 1);
    // Declared before it is assigned so that the handler can release its own handle. The handler
    // goes on to use its captures after that, so the list must keep a running handler alive while
    // it is being removed.
    engine::Handle popup;
    popup = backKey.insertBackKeyListener([&] {
        popup.reset();
        log.emplace_back("popup");
    });
    pressKey();
    pressKey();
    EXPECT_EQ(takeLog(), (Log{"popup", "park"}));

    EXPECT_FALSE(pressKey("b"));
    EXPECT_FALSE(engine().input.key({"back", engine::KeyPhase::Down}));
    // Unlike inserting, adding clears the list: once this handle is released a press logs nothing,
    // although the handles of park and behind are still held.
    auto only = backKey.addBackKeyListener(note("only"));
    pressKey();
    only.reset();
    pressKey();
    EXPECT_EQ(takeLog(), Log{"only"});
    EXPECT_FALSE(engine().exitRequested());
}

TEST_F(BackKeyTest, TheSimulatorHasASecondKey) {
    device.simulator = true;
    const auto handler = ui().backKey.insertBackKeyListener(note("back"));
    EXPECT_TRUE(pressKey("b"));
    EXPECT_EQ(log, Log{"back"});
}

TEST_F(BackKeyTest, TheModuleLockMutesEveryListAndTheSharedListsOwnLockOnlyThatOne) {
    auto& backKey = ui().backKey;
    BackKeyListener other(core(), backKey);
    other.gameObject_start();
    const auto first = backKey.insertBackKeyListener(note("shared"));
    const auto second = other.insertBackKeyListener(note("other"));

    // Locks add up. With two handles out, releasing one leaves the key muted, yet the press is
    // still swallowed.
    auto screen = backKey.lock();
    auto button = backKey.lock();
    screen.reset();
    EXPECT_TRUE(pressKey());
    EXPECT_EQ(takeLog(), Log{});

    button.reset();
    // The blocker mutes the shared list alone, so the key passes on to the other list.
    backKey.addBackKeyBlocker();
    pressKey();
    EXPECT_EQ(takeLog(), Log{"other"});

    backKey.removeBackKeyBlocker();
    auto sharedOnly = backKey.getSharedInstance().lock();
    EXPECT_FALSE(backKey.isLocked()) << "the shared list's own lock is not the module's";
    pressKey();
    EXPECT_EQ(takeLog(), Log{"other"});

    sharedOnly.reset();
    other.gameObject_stop();
    pressKey();
    EXPECT_EQ(takeLog(), Log{"shared"});
}

TEST_F(BackKeyTest, LeavesTheAppOnlyOnceThePlayerHasConfirmed) {
    auto popup = ui().backKey.insertBackKeyListener(note("popup"));
    // The home handler doesn't displace the popup's: the first press still goes to the popup and
    // raises no alert.
    const auto home = ui().backKey.addHomeBackKeyListener();
    auto& alerts = engine().alerts;
    pressKey();
    EXPECT_EQ(alerts.current(), nullptr);

    popup.reset();
    pressKey();
    // Asking again while the alert is open must not stack a second one, which would show up once
    // the first is closed below.
    ui().backKey.confirmExit();
    ASSERT_NE(alerts.current(), nullptr);
    EXPECT_THAT(alerts.current()->title, testing::Not(testing::HasSubstr("QZBackKey")));
    tap(alerts.buttons().at(1).center);
    step();
    EXPECT_EQ(alerts.current(), nullptr) << "there was a second alert";
    EXPECT_FALSE(engine().exitRequested());

    pressKey();
    tap(alerts.buttons().at(0).center);
    step();
    EXPECT_TRUE(engine().exitRequested());
}

TEST_F(TouchLockTest, AGroupHasOneLockThatSwallowsTouchesAndTaps) {
    addBackdrop();
    const auto taps = engine().input.onTap.listen([&](const engine::TapEvent&) {
        log.emplace_back("tap");
        return true;
    });
    const auto group = display().create<engine::Group>();
    QZTouchLocker::lockGlobalTouch(*group, core().screen);
    // Locking again changes the margin of the lock that is there instead of adding another, so a
    // single unlockTouch is enough afterwards. On a screen of 480 by 320 a margin of 8 gives -8 to
    // 488 and -8 to 328.
    QZTouchLocker::lockGlobalTouch(*group, core().screen, 8);
    EXPECT_EQ(group->contentBounds(), (engine::Box{-8, -8, 488, 328}));
    tap({5, 5});
    EXPECT_EQ(takeLog(), Log{});

    QZTouchLocker::unlockTouch(*group);
    tap({5, 5});
    EXPECT_EQ(takeLog(), (Log{"backdrop", "tap"}));

    // A locker made this way belongs to the caller, who inserts it and has to remove it;
    // unlockTouch leaves it in place.
    group->insert(QZTouchLocker::newGlobalLocker(*group, core().screen, 4));
    QZTouchLocker::unlockTouch(*group);
    tap({5, 5});
    EXPECT_EQ(takeLog(), Log{}) << "a locker is not the managed lock";
}

TEST_F(TouchLockTest, ALocalLockCoversTheGroupFromAWholeUnitAndDoesNotGrow) {
    const auto group = display().create<engine::Group>();
    group->setPosition({100, 50});
    group->insert(newRect(21, 10));
    QZTouchLocker::lockLocalTouch(*group, 1);
    QZTouchLocker::lockLocalTouch(*group, 1);
    // The rectangle spans 89.5 to 110.5 on the stage. A margin of 1 makes it 88.5 wide of the left
    // edge, which becomes 89, and the full width of 23 then ends at 112. Locking twice gives the
    // same box, so the lock itself isn't measured as content.
    EXPECT_EQ(QZTouchLocker::touchLock(*group)->contentBounds(), (engine::Box{89, 44, 112, 56}));
}

TEST_F(TouchControlTest, FollowsTheFingerThatLandedLast) {
    const auto pad = display().create<engine::Rect>(engine::Box{0, 0, 100, 100});
    QZTouchControl control(core(), pad);
    const auto stream = bus().registerListener(kTouchControl, [&](const engine::TouchEvent& event) {
        log.push_back(fmt::format("{}{}", event.isOver() ? "end " : "", event.point.x));
    });
    control.activate();

    press({10, 10}, 1);
    // The second finger takes over even though it lands outside the pad. Its landing adds no
    // entry, and the first finger's move to 11 is ignored while it is down.
    press({200, 10}, 2);
    moveTo({11, 10}, 1);
    moveTo({201, 10}, 2);
    lift({201, 10}, 2);
    // Lifting the second finger hands control back to the first without an end event. The position
    // is the last one followed for that finger, 10, not the ignored 11.
    EXPECT_EQ(control.position(), (Vec2{10, 10}));
    moveTo({12, 10}, 1);
    lift({13, 10}, 1);
    control.deactivate();
    tap({50, 50});
    EXPECT_EQ(log, (Log{"10", "201", "12", "end 13", "end 13"}));
}

}  // namespace
}  // namespace qz::test
