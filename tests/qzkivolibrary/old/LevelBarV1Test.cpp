/*
 * Drives the older level bar through fills, level-ups, pauses and stops, and reads back its fill
 * position, label and callbacks. Each test makes a bar on the stage, asks for percentages and
 * advances the clock. Since the fill runs to x 200, a percentage shows as twice its number. Most
 * requests come after one step, because the starting percentage occupies the bar until then.
 */
#include "qzkivolibrary/old/LevelBarV1.hpp"

#include <gmock/gmock.h>

#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;

// The first bar's requests have no way to skip the animation, change its speed or be told they start.
template <class Fill>
concept CanSkipOrPace = requires(Fill fill) {
    fill.notAnimated;
    fill.timeFactor;
};
template <class LevelUp>
concept TellsItsStart = requires(LevelUp levelUp) {
    levelUp.onStart;
};
// Checks at compile time that the current requests have these members and the older ones lack
// them, so adding one to the older types breaks the build.
static_assert(CanSkipOrPace<BarFill> && TellsItsStart<BarLevelUp>);
static_assert(!CanSkipOrPace<old::v1::BarFill> && !TellsItsStart<old::v1::BarLevelUp>);

/// Counts what the bar asks of it.
class CountingSound final : public BarSound {
public:
    void play(double /*volume*/) override { ++plays; }
    void stop() override { ++stops; }
    void pause() override { ++pauses; }
    void resume() override {}

    int plays = 0;
    int stops = 0;
    int pauses = 0;
};

class LevelBarV1Test : public TestArtFixture {
protected:
    /// A bar whose fill runs from x 0 to x 200.
    std::shared_ptr<old::v1::LevelBar> makeBar(double initialPercent) {
        auto made = old::v1::LevelBar::create(core(), style(),
                                              {.style = LevelBarStyle{.text = textStyle,
                                                                      .background = frame("tile"),
                                                                      .fill = frame("corner"),
                                                                      .mask = "dot.png"},
                                               .initialPercent = initialPercent,
                                               .maxX = 200});
        display().stage().insert(made);
        return made;
    }
    double fillX() { return bar->fill().x(); }
    // The cast is to a reference, so a label that is no text content throws instead of giving a
    // null pointer.
    std::string label() { return dynamic_cast<engine::TextContent&>(bar->levelTextLabel()).text(); }
    auto note(std::string entry) {
        // The callback writes to the fixture's log when it runs, so entries stand in the order of
        // completion.
        return [this, entry = std::move(entry)] { log.push_back(entry); };
    }

    std::shared_ptr<old::v1::LevelBar> bar;
    std::vector<std::string> log;
};

TEST_F(LevelBarV1Test, ItsFirstPercentageKeepsItBusyForAFrame) {
    bar = makeBar(50);
    EXPECT_EQ(fillX(), 0);
    EXPECT_TRUE(bar->isBusy());
    // Asked while the starting 50 is still pending, so it waits. After the step x is 100, and the
    // queued 75 then moves it to 150.
    bar->setPercentComplete(75, note("at 75"));
    step();
    EXPECT_EQ(fillX(), 100);
    EXPECT_TRUE(bar->isBusy()) << "the queued request runs at once";
    advance(320);
    EXPECT_EQ(fillX(), 150);
    EXPECT_THAT(log, ElementsAre("at 75"));
    EXPECT_FALSE(bar->isBusy());
}

TEST_F(LevelBarV1Test, LevelsUpAndRunsItsQueueInTurn) {
    bar = makeBar(40);
    step();
    bar->levelUp(5, note("levelled up"));
    bar->setPercentComplete(10, note("at 10"));
    bar->setPercentComplete(20);
    advance(700);
    EXPECT_EQ(label(), "LEVEL 01");
    // Steps one frame at a time up to the label's change, so that the log is read before the next
    // fill has finished.
    for (int frame = 0; frame < 5 && label() == "LEVEL 01"; ++frame) step();
    EXPECT_EQ(label(), "LEVEL 05");
    EXPECT_THAT(log, ElementsAre("levelled up"));
    advance(400);
    EXPECT_THAT(log, ElementsAre("levelled up", "at 10"));
    EXPECT_EQ(fillX(), 20) << "a request with a callback leaves the queue waiting";
    // This request overtakes the waiting 20. It has no callback, so its completion runs the 20,
    // and x ends at 40 instead of 60.
    bar->setPercentComplete(30);
    advance(400);
    EXPECT_EQ(fillX(), 40) << "then the next completion without a callback runs the one left";
}

TEST_F(LevelBarV1Test, KeepsEachSoundOnceAndStopLeavesTheBarIdle) {
    const auto sound = std::make_shared<CountingSound>();
    bar = makeBar(0);
    step();
    bar->setPercentComplete({.percent = 10, .sound = sound});
    advance(200);
    bar->setPercentComplete({.percent = 50, .sound = sound});
    advance(100);
    bar->pause();
    EXPECT_EQ(sound->plays, 2);
    // Both requests carried the same sound, yet one pause reaches it once.
    EXPECT_EQ(sound->pauses, 1);
    bar->resume();

    bar->stop();
    EXPECT_FALSE(bar->isBusy());
    bar->setPercentComplete(60, note("at 60"));
    advance(1000);
    EXPECT_THAT(log, ElementsAre("at 60"));
    // The fill to 50 was cut off by the stop, and the new one still reaches its own target, 60 * 2
    // = 120.
    EXPECT_EQ(fillX(), 120);
}

TEST_F(LevelBarV1Test, ItsLabelEndsAtTheBarsOriginAndStaysThereWhileItFills) {
    bar = makeBar(0);
    step();
    // Taken before the fill, to be compared with the bounds after it.
    const engine::Box label = bar->levelTextLabel().contentBounds();
    EXPECT_NEAR(label.xMax, bar->localToContent().x, 1e-9) << "its centre-right point is the bar's origin";
    EXPECT_NEAR(label.center().y, bar->localToContent().y, 1e-9);
    bar->setPercentComplete(100);
    advance(1300);
    EXPECT_EQ(fillX(), 200);
    EXPECT_EQ(bar->levelTextLabel().contentBounds(), label);
}

}  // namespace
}  // namespace qz::test
