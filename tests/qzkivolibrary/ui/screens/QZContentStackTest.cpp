/*
 * Drives a QZContentStack through pushing, popping and loading screens, and checks which screens
 * remain and in what order their hooks ran. The tests push Page, a screen that writes its start
 * and stop to the fixture's log and then runs a hook supplied by the test. contents() joins the
 * names from the bottom up, so a string such as "pb" states the whole stack at once, while the log
 * shows the order of events. Timers and tweens run as a test moves time on with step() or
 * advance().
 */
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

#include "qzkivolibrary/ui/screens/QZDefaultContent.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

class Page final : public Screen {
public:
    static constexpr std::string_view kPath = "Screens.Page";

    struct Params {
        std::string name;
        Callback<Page&> onStart{};
        Callback<Page&> onStop{};
    };

    Page(QZContentStack& stack, TouchFixture::Log& log, Params ownParams)
        : Screen(stack), params(std::move(ownParams)), log_(log) {}

    // Public and mutable, so a test can set onStop after the push; the hook is read when the
    // screen stops.
    Params params;

private:
    void onStart() override {
        // The entry is written before the hook runs, so a hook that pops or throws cannot hide it.
        // The hook is called without a check, which relies on an empty Callback being callable.
        log_.push_back("start " + params.name);
        params.onStart(*this);
    }
    void onStop() override {
        log_.push_back("stop " + params.name);
        params.onStop(*this);
    }

    TouchFixture::Log& log_;
};

class QZContentStackTest : public TouchFixture {
protected:
    // Makes and starts the stack on first use; later calls return the same one.
    QZContentStack& stack() {
        if (!stack_) {
            stack_ = display().create<QZContentStack>(ui()).get();
            stack_->gameObject_start();
        }
        return *stack_;
    }

    /// Only the stack holds the screen, as in the game.
    Page& push(std::string name) {
        return *stack().pushContentAndStart<Page>(log, {.name = std::move(name)});
    }

    /// The names from the bottom up.
    std::string contents() {
        std::string names;
        // peekContent() gives null past the top, which ends the loop. The cast is unchecked, so
        // call this only while the stack holds nothing but Pages.
        for (int index = 0; const auto screen = stack().peekContent(index); ++index) {
            names += static_cast<Page&>(*screen).params.name;
        }
        return names;
    }

private:
    QZContentStack* stack_ = nullptr;
};

TEST_F(QZContentStackTest, CountsIndexesFromEitherEnd) {
    EXPECT_EQ(stack().contentBounds(), (engine::Box{-8, -8, 488, 328}));
    EXPECT_EQ(stack().peekContent(), nullptr);
    push("a");
    Page& top = push("b");
    // Index -1 puts "c" just beneath the top ("acb") and index 0 puts "d" at the bottom ("dacb");
    // "e" then goes directly under "b". pushContentAtIndex does not start its screen, so "c" and
    // "d" are absent from the log.
    stack().pushContentAtIndex<Page>(-1, log, Page::Params{"c"});
    stack().pushContentAtIndex<Page>(0, log, Page::Params{"d"});
    stack().pushUnderContentAndStart<Page>(top, log, Page::Params{"e"});
    EXPECT_EQ(contents(), "daceb");
    EXPECT_EQ(takeLog(), (Log{"start a", "start b", "start e"}));
    EXPECT_EQ(stack().peekContent<Page>().get(), &top);
    // -2 is the screen below the top, "e", which is index 3 counted from 0 at the bottom.
    EXPECT_EQ(stack().getIndexOfContent(*stack().peekContent(-2)), 3U);
    EXPECT_EQ(stack().getPathOfContent(top), "Screens.Page");

    const auto popped = stack().popContentAtIndex(1);
    EXPECT_EQ(contents(), "dceb");
    EXPECT_EQ(popped->currentContentStack(), nullptr);
    // A popped screen has no place in the stack, so nothing can be pushed under it and the result
    // is null.
    EXPECT_EQ(stack().pushUnderContentAndStart<Page>(*popped, log, Page::Params{"f"}), nullptr);
    // Four screens are left, at indexes 0 to 3. The message counts from one, so index 4 is
    // reported as 5.
    EXPECT_THAT(
        [&] { stack().popContentAtIndex(4); },
        throwsMessage("WARNING : QZContentStack : popContentAtIndex : there is no content at index 5 ."));
}

TEST_F(QZContentStackTest, ScreensThatFinishBeneathAnotherLeaveWithIt) {
    push("p");
    Page& bottom = push("a");
    Page& middle = push("b");
    Page& top = push("c");
    log.clear();
    // A covered screen stops at once but keeps its place, so the stack still reads "pabc". That is
    // why "stop a" and "stop b" come before "stop c" in the log.
    bottom.popOrStop();
    middle.popOrStop();
    EXPECT_EQ(contents(), "pabc");

    top.popOrStop();
    top.popOrStop();
    // Popping "c" uncovers "b" and "a", which have already stopped and leave without a second stop
    // entry. "p" has not finished, so it stays.
    EXPECT_EQ(contents(), "p");
    EXPECT_EQ(log, (Log{"stop a", "stop b", "stop c"}));
}

TEST_F(QZContentStackTest, StoppingTheStackPopsEverythingTopFirst) {
    push("a");
    push("b");
    log.clear();
    stack().gameObject_pause();
    EXPECT_EQ(stack().peekContent()->gameObject_state(), LifeState::Alive);
    stack().gameObject_stop();
    EXPECT_EQ(log, (Log{"stop b", "stop a"}));
    EXPECT_EQ(printedBy([&] { stack().popContent(); }),
              "WARNING : QZContentStack : attempting to popContent on an empty contentStack .\n");
}

// "p" lies beneath the screen under test. If ending "a" popped once too often, "p" would go too
// and contents() would be empty.
TEST_F(QZContentStackTest, AScreenThatEndsItselfFromAnyCallbackTakesNoOtherWithIt) {
    const std::map<std::string, std::function<void(Page&)>> ways{
        {"touch",
         [&](Page& page) {
             // The page needs something under the point (10, 10) for the tap to hit.
             page.insert(newRect(100, 100));
             page.keepUntilStop(page.onTouch.listen([&page](const engine::TouchEvent&) {
                 page.popOrStop();
                 return true;
             }));
             tap({10, 10});
         }},
        {"timer", [](Page& page) { page.startTimer(0, [&page] { page.popOrStop(); }); }},
        {"tween",
         [](Page& page) {
             page.transitionTo(page, {.x = 1}, {.time = 0, .onComplete = [&page] { page.popOrStop(); }});
         }},
        {"cancelled tween",
         [&](Page& page) {
             // The outer popContent() cancels the tween, so this callback runs in the middle of
             // that pop. Neither of its own two calls may reach "p".
             page.transitionTo(page, {.x = 1}, {.onCancel = [&] {
                                   page.popOrStop();
                                   stack().popContent();
                               }});
             stack().popContent();
         }},
        {"stop hook", [](Page& page) {
             // The hook asks for the same stop that is already under way; the log must still show
             // a single "stop a".
             page.params.onStop = [](Page& self) { self.popOrStop(); };
             page.popOrStop();
         }}};

    push("p");
    for (const auto& [way, end] : ways) {
        log.clear();
        end(push("a"));
        // A few frames let the timer and the tween of zero length fire.
        step(3);
        EXPECT_EQ(contents(), "p") << way;
        EXPECT_EQ(log, (Log{"start a", "stop a"})) << way;
    }

    log.clear();
    // push() takes just a name, and this hook has to be in place before the screen starts.
    stack().pushContentAndStart<Page>(log, {.name = "a", .onStart = [](Page& page) { page.popOrStop(); }});
    EXPECT_EQ(contents(), "p");
    EXPECT_EQ(log, (Log{"start a", "stop a"}));
}

TEST_F(QZContentStackTest, AStopHookMayPushClearOrThrow) {
    push("p");
    // "b" is pushed while "a" is being popped: it must land on "p" and must not be taken for the
    // screen to remove.
    push("a").params.onStop = [&] { push("b"); };
    stack().popContent();
    EXPECT_EQ(contents(), "pb");

    // The exception passes through popContent(), yet "c" is already off the stack.
    push("c").params.onStop = [] { throw std::runtime_error("broken"); };
    EXPECT_THAT([&] { stack().popContent(); }, throwsMessage("broken"));
    EXPECT_EQ(contents(), "pb");

    push("d").params.onStop = [&] { stack().popAllContents(); };
    stack().popContent();
    EXPECT_EQ(contents(), "");
}

TEST_F(QZContentStackTest, ANodeBelongsToTheInnermostScreenThatHoldsIt) {
    Page& outer = push("a");
    const auto inner = outer.add<QZContentStack>(ui());
    // This stack is not the fixture's own, so stack() does not start it.
    inner->gameObject_start();
    Page& nested = *inner->pushContentAndStart<Page>(log, {.name = "b"});
    const auto inNested = nested.add<engine::Group>()->add<engine::Group>();
    const auto inOuter = outer.add<engine::Group>();
    const auto loose = display().create<engine::Group>();

    EXPECT_EQ(screenHolding(*inNested), &nested);
    EXPECT_EQ(screenHolding(nested), &nested);
    EXPECT_EQ(screenHolding(*inOuter), &outer);
    EXPECT_EQ(screenHolding(*loose), nullptr);
}

TEST_F(QZContentStackTest, AScreenAskedToLeaveIsPoppedAtOnce) {
    push("a");
    push("b");
    // Page leaves leave() as Screen defines it, so this checks the default answer.
    stack().peekContent()->leave();
    EXPECT_EQ(contents(), "a");
    EXPECT_EQ(log, (Log{"start a", "start b", "stop b"}));
}

TEST_F(QZContentStackTest, AnUnknownPathShowsTheDefaultContentWhichATouchEndsOnceItHasFadedIn) {
    addBackdrop();
    const auto screen = stack().pushContentAndStart("Screens.Missing");
    EXPECT_EQ(screen->path(), "qzkivolibrary.QZDefaultContent");
    advance(200);
    // After 200 ms the screen is still fading in: a touch neither ends it nor gets through to the
    // backdrop.
    tap({240, 160});
    tap({10, 10});
    advance(1000);
    EXPECT_EQ(screen->alpha(), 1);
    EXPECT_EQ(takeLog(), Log{});

    tap({240, 160});
    advance(200);
    // While fading out, the screen is still on the stack and still keeps touches from the
    // backdrop.
    tap({10, 10});
    EXPECT_FALSE(stack().isEmpty());
    advance(400);
    EXPECT_TRUE(stack().isEmpty());
    tap({10, 10});
    EXPECT_EQ(takeLog(), Log{"backdrop"});

    push("p");
    // finish() only begins the departure, so popContent() finds the default content on top and
    // must not take "p" as well.
    stack().pushContentAndStart<QZDefaultContent>()->finish();
    stack().popContent();
    EXPECT_EQ(contents(), "p");
    tap({10, 10});
    EXPECT_EQ(takeLog(), (Log{"start p", "backdrop"}));
}

class LoadingTest : public QZContentStackTest {
protected:
    void loadPark() {
        defineLoadingScreen();
        // Page's constructor takes the log by reference and runs only after the loading, so
        // std::ref carries the reference until then.
        stack().pushContentAndStartWithConfigurableLoading<Page>(
            {.loadingTime = 300, .callback = note("loaded")}, std::ref(log), Page::Params{"park"});
    }
    /// A loading screen that stays for its loading time.
    void defineLoadingScreen() {
        const auto loadingScreen = [this](QZContentStack& owner, const LoadingConfig& loading) {
            // The configuration is captured by value because the timer needs it after this
            // function has returned.
            const auto wait = [loading](Page& page) {
                page.startTimer(loading.loadingTime, [&page, loading] {
                    // Popping before the callback puts "stop loading" ahead of "loaded" in the
                    // log.
                    page.popOrStop();
                    loading.callback();
                });
            };
            return std::make_shared<Page>(owner, log, Page::Params{.name = "loading", .onStart = wait});
        };
        library().modules.define<LoadingScreenModule>(std::string(kLoadingScreenPath), [=] {
            return std::make_shared<LoadingScreenModule>(loadingScreen);
        });
    }
};

TEST_F(LoadingTest, TheScreenIsPushedOnceTheLoadingScreenHasLeft) {
    loadPark();
    advance(250);
    // The loading screen is a Page too, but it goes by the path of its module and not by
    // Page::kPath.
    EXPECT_EQ(stack().peekContent()->path(), kLoadingScreenPath);
    advance(100);
    EXPECT_EQ(log, (Log{"start loading", "stop loading", "loaded", "start park"}));
    EXPECT_EQ(contents(), "park");
}

TEST_F(LoadingTest, WithoutAConfigurationTheLoadingScreenStaysItsDefaultTime) {
    defineLoadingScreen();
    stack().pushContentAndStartWithLoading<Page>(std::ref(log), Page::Params{"park"});
    // The default time lies between 4900 and 5100 ms.
    advance(4900);
    EXPECT_EQ(stack().peekContent()->path(), kLoadingScreenPath);
    advance(200);
    EXPECT_EQ(log, (Log{"start loading", "stop loading", "start park"}));
    EXPECT_EQ(contents(), "park");
}

TEST_F(LoadingTest, TheSimulatorOnlyWaitsAFrame) {
    device.simulator = true;
    loadPark();
    // No loading screen is pushed here. One frame later the callback runs, and then the screen
    // starts.
    EXPECT_TRUE(stack().isEmpty());
    step();
    EXPECT_EQ(log, (Log{"loaded", "start park"}));
}

}  // namespace
}  // namespace qz::test
