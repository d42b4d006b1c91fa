/*
 * Pushes a bare popup onto the game's popup stack and presses back, finishes or pops it at awkward
 * moments. A popup locks touches and the back key while it enters or leaves, and each test ends by
 * checking that no lock is left.
 */
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/screens/bases/PopupBase.hpp"

namespace taffyton {
namespace {

class Probe final : public PopupBase {
public:
    static constexpr std::string_view kPath = "Probe";
    Probe(qz::QZContentStack& stack, const ScreenKit& kit) : PopupBase(stack, kit, {230, 250}) {}

    int dismissals = 0;

private:
    void buildBody(engine::Group& /*boxGroup*/) override {}
    void onDismiss() override { ++dismissals; }
};

class Bases : public test::ParkFixture {
protected:
    void SetUp() override {
        park();
        settle();
    }
    qz::QZContentStack& stack() { return *game().stacks.popups; }
    std::shared_ptr<Probe> push() { return stack().pushContentAndStart<Probe>(game().screens); }
    // Either lock alone keeps the player out, so both must be gone.
    bool locked() { return qz::QZTouchLocker::touchLock(stack()) != nullptr || context().backKey.isLocked(); }
};

TEST_F(Bases, BackKeyDismissesOnlyTheTopPopupAndOnlyWhileItRests) {
    const auto lower = push();
    const auto upper = push();
    driver().back();
    EXPECT_TRUE(locked());
    EXPECT_TRUE(driver().waitUntil([this] { return !locked(); }, 3000)) << "the upper popup stayed locked";

    driver().back();
    // The second press comes while the upper popup is leaving and must not reach the lower one.
    driver().back();
    settle();
    EXPECT_EQ(upper->dismissals, 1);
    EXPECT_EQ(lower->dismissals, 0);
    EXPECT_EQ(stack().peekContent(), lower);
    EXPECT_FALSE(locked());
}

TEST_F(Bases, LastFinishAskedWhileEnteringWinsAndItsSuccessorClearsIt) {
    std::string calls;
    const auto popup = push();
    popup->finish([&] { calls += "first "; });
    popup->finish([&] {
        calls += "second ";
        push();
    });
    // Once this timer exists the finish is under way, and a callback given after that is not
    // taken.
    driver().waitUntil([&] { return popup->hasTimer("preventSynchronousOnComplete"); });
    popup->finish([&] { calls += "late "; });
    driver().wait(1000);
    EXPECT_EQ(calls, "second ");
    // The popup stays beneath the successor that its callback pushed, and goes when that one is
    // dismissed.
    EXPECT_EQ(stack().getAmountContents(), 2U);

    driver().back();
    settle();
    EXPECT_TRUE(stack().isEmpty());
    EXPECT_FALSE(locked());
}

TEST_F(Bases, NoLockOutlivesAPopupThatIsPoppedEarlyOrWhoseCallbackFails) {
    push();
    stack().popContent();
    EXPECT_FALSE(locked());

    // The exception must neither keep the popup on the stack nor leave its lock behind; it ends up
    // among the errors.
    push()->finish([] { throw std::runtime_error("boom"); });
    settle();
    EXPECT_TRUE(stack().isEmpty());
    EXPECT_FALSE(locked());
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("boom")));
}

}  // namespace
}  // namespace taffyton
