/*
 * Runs a LevelBar against simulated time and checks its fill, label, callbacks and sounds.
 * Requests made while the bar is filling wait in a queue, and each test works out from the 12 ms
 * per point when a fill must be over. The helpers fillX() and label() read the member bar, so a
 * test has to assign it from makeBar() first. Callbacks made by note() write to log, which gives
 * the order of events.
 */
#include "qzkivolibrary/ui/style/LevelBar.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/media/AudioBarSound.hpp"
#include "support/TestArtFixture.hpp"
#include "support/Tone.hpp"

namespace qz::test {
namespace {

class LevelBarTest : public TestArtFixture {
protected:
    /// A bar whose fill runs from x 0 to x 200.
    std::shared_ptr<LevelBar> makeBar(double initialPercent = 50, LevelBarParams params = {}) {
        // Style, initial percentage and maxX are overwritten here, so setting them in params has
        // no effect. With maxX at 200 the fill stands at twice the percentage.
        params.style = LevelBarStyle{
            .text = textStyle, .background = frame("tile"), .fill = frame("corner"), .mask = "dot.png"};
        params.initialPercent = initialPercent;
        params.maxX = 200;
        auto made = LevelBar::create(core(), style(), params);
        display().stage().insert(made);
        return made;
    }
    SoundPtr tone(const std::string& file) {
        writeResource(file, support::oggTone(5000));
        // The tone loops, so when it is no longer playing, the bar has stopped it.
        return makeSound({.file = file, .loops = -1});
    }
    BarSoundPtr barSound(const SoundPtr& sound) { return AudioBarSound::create(library().audio, sound); }
    double fillX() { return bar->fill().x(); }
    // The cast is to a reference, so a label that is not a text throws instead of giving null.
    std::string label() { return dynamic_cast<engine::TextContent&>(bar->levelTextLabel()).text(); }
    auto note(std::string entry) {
        // The entry moves into the callback, which may run long after note() has returned.
        return [this, entry = std::move(entry)] { log.push_back(entry); };
    }

    std::shared_ptr<LevelBar> bar;
    std::vector<std::string> log;
};

TEST_F(LevelBarTest, ShowsItsLevelAndItsPercentageAtOnce) {
    bar = makeBar(50);
    EXPECT_EQ(fillX(), 100);
    EXPECT_EQ(label(), "LEVEL 01");
    EXPECT_EQ(bar->levelString(7), "LEVEL 07");
    EXPECT_EQ(bar->levelTextLabel().anchor(), (engine::Vec2{1, 0.5}));
    EXPECT_EQ(bar->fill().parent()->x(), 15 + 5) << "the background starts 5 units right of the label";
    EXPECT_NE(bar->fill().parent()->mask(), nullptr);
    EXPECT_EQ(bar->position(), core().screen.center());

    // Returns the message of the failed assertion, or a fixed text when the bar is made after all,
    // so that the comparison fails readably.
    const auto failure = [&](LevelBarStyle broken) {
        try {
            (void)LevelBar::create(core(), style(), {.style = broken});
        } catch (const AssertionError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_THAT(failure({.text = textStyle, .background = frame("nothing"), .fill = frame("corner")}),
                testing::StartsWith("ERROR : QZStyle : newLevelBar - Cant find level bar background\n"));
    // The background is found this time, so the check of the fill is reached.
    EXPECT_THAT(failure({.text = textStyle, .background = frame("tile")}),
                testing::StartsWith("ERROR : QZStyle : newLevelBar - Cant find level bar fill\n"));
}

TEST_F(LevelBarTest, FillsAtTwelveMillisecondsAPointAndQueuesWhatComesMeanwhile) {
    bar = makeBar(50);
    // 25 points at 12 ms take 300 ms, which is 18 frames.
    bar->setPercentComplete(75);
    step(9);  // half of 300 ms
    EXPECT_GT(fillX(), 100);
    EXPECT_LT(fillX(), 150);
    EXPECT_TRUE(bar->isBusy());
    bar->setPercentComplete({.percent = 100, .timeFactor = 20, .onStart = note("started 100")});
    bar->setPercentComplete(30, note("at 30"));
    // A queued request does not run its onStart until its turn comes.
    EXPECT_EQ(log, std::vector<std::string>{});
    step(9);
    EXPECT_GE(fillX(), 150);
    EXPECT_EQ(log, std::vector<std::string>{"started 100"});
    // 28 frames are about 467 ms, short of the 500 ms this fill needs; three more frames finish it
    // and leave room for the jump to 30 %.
    step(28);
    EXPECT_LT(fillX(), 200) << "25 points at 20 ms take 500 ms";
    step(3);
    EXPECT_EQ(fillX(), 60) << "a fill that goes down jumps on the next frame";
    EXPECT_EQ(log, (std::vector<std::string>{"started 100", "at 30"}));
    EXPECT_FALSE(bar->isBusy());
}

TEST_F(LevelBarTest, ALevelUpFillsShowsTheNextLevelAndDropsBack) {
    const SoundPtr filling = tone("filling.ogg");
    const SoundPtr full = tone("full.ogg");
    bar = makeBar(40);
    // From 40 % there are 60 points to go, 720 ms. The label must therefore be unchanged after the
    // 700 ms below.
    bar->levelUp({.level = 2,
                  .callback = note("levelled up"),
                  .sound = barSound(full),
                  .barSound = barSound(filling),
                  .onStart = note("start")});
    bar->setPercentComplete(25, note("at 25"));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    advance(100);
    EXPECT_TRUE(library().audio.isPlaying(filling));
    advance(600);
    EXPECT_EQ(label(), "LEVEL 01");
    // Steps to the very frame in which the label changes, to see the bar still full at that
    // moment; the count keeps a bar that does not change from looping forever.
    for (int frame = 0; frame < 10 && label() == "LEVEL 01"; ++frame) step();
    EXPECT_EQ(fillX(), 200);
    EXPECT_EQ(label(), "LEVEL 02");
    // The label was replaced or rewritten, and it must keep its right-hand anchor and its place.
    EXPECT_EQ(bar->levelTextLabel().anchor(), (engine::Vec2{1, 0.5}));
    EXPECT_EQ(bar->levelTextLabel().position(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(library().audio.isPlaying(filling));
    EXPECT_TRUE(library().audio.isPlaying(full));
    EXPECT_EQ(log, (std::vector<std::string>{"start", "levelled up"}));
    step();
    EXPECT_EQ(fillX(), 0);
    // The drop to 0 is over, so the queued 25 points need 300 ms.
    advance(400);
    EXPECT_EQ(fillX(), 50) << "the queued request runs after the drop";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "levelled up", "at 25"}));
}

TEST_F(LevelBarTest, PauseHoldsTheFillAndStopLeavesTheBarIdle) {
    const SoundPtr filling = tone("filling.ogg");
    bar = makeBar(0);
    bar->setPercentComplete({.percent = 50, .callback = note("at 50"), .sound = barSound(filling)});
    // Half of the 600 ms fill; the other half is left for after resume().
    advance(300);
    bar->pause();
    const double held = fillX();
    advance(1000);
    EXPECT_EQ(fillX(), held);
    bar->resume();
    advance(400);
    EXPECT_EQ(fillX(), 100);
    EXPECT_EQ(log, std::vector<std::string>{"at 50"});

    bar->levelUp({.level = 3, .callback = note("levelled up"), .barSound = barSound(filling)});
    advance(300);
    // Stopping halfway drops the level-up altogether: the sound ends, and neither the label nor
    // the callback follows later.
    bar->stop();
    EXPECT_FALSE(bar->isBusy());
    EXPECT_FALSE(library().audio.isPlaying(filling));
    advance(1000);
    EXPECT_EQ(label(), "LEVEL 01");
    bar->setPercentComplete(20, note("at 20"));
    // The fill was stopped above 20 %, so this request goes down and is done within one frame.
    advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"at 50", "at 20"})) << "the bar takes requests after a stop";
}

TEST_F(LevelBarTest, AnImmediateMoveStopsItsSoundAndLeavesTheNextRequestsPercentage) {
    const SoundPtr click = tone("click.ogg");
    bar = makeBar(0);
    bar->setPercentComplete(80);
    // Waits its turn behind the first request although it is not animated. Its sound must end with
    // it, or the looping click would go on.
    bar->setPercentComplete({.percent = 20, .sound = barSound(click), .notAnimated = true});
    bar->setPercentComplete(60);
    // 80 points take 960 ms and the 40 points from 20 to 60 take 480, so 1600 ms covers both.
    advance(1600);
    EXPECT_EQ(bar->currentPercent(), 60);
    EXPECT_EQ(fillX(), 120);
    EXPECT_FALSE(library().audio.isPlaying(click));
}

TEST_F(LevelBarTest, StaysWhereItWasPutWhileItFills) {
    bar = makeBar(0);
    EXPECT_NEAR(bar->contentBounds().center().x, core().screen.centerX, 1e-9) << "centred as it was made";
    const engine::Box label = bar->levelTextLabel().contentBounds();
    const engine::Vec2 fillGroup = bar->fill().parent()->localToContent();
    // Two fills of 50 points, 600 ms each. The moving fill must not shift the centring of the bar,
    // so label and background are compared in content coordinates.
    for (const double percent : {50.0, 100.0}) {
        bar->setPercentComplete(percent);
        advance(700);
        EXPECT_EQ(fillX(), 2 * percent);
        EXPECT_EQ(bar->levelTextLabel().contentBounds(), label) << "at " << percent << " %";
        EXPECT_EQ(bar->fill().parent()->localToContent(), fillGroup) << "at " << percent << " %";
    }
}

}  // namespace
}  // namespace qz::test
