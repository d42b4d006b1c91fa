#include "qzkivolibrary/skeletal/AnimationState.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "RigTesting.hpp"

namespace qz::test {
namespace {

// "x", "y" and "z" last a second and hold the bone at 0, 100 and 1000.
constexpr std::string_view kRig = R"({"bones": [{"name": "r"}],
    "events": {"first": {"int": 3, "string": "own"}, "late": {}, "last": {}},
    "animations": {
        "x": {"bones": {"r": {"translate": [{"time": 0}, {"time": 1}]}}},
        "y": {"bones": {"r": {"translate": [{"time": 0, "x": 100}, {"time": 1, "x": 100}]}}},
        "z": {"bones": {"r": {"translate": [{"time": 0, "x": 1000}, {"time": 1, "x": 1000}]}}},
        "still": {},
        "noisy": {"events": [{"time": 0, "name": "first", "float": 0.5}, {"time": 1.5, "name": "late"},
                             {"time": 2, "name": "last"}]}}})";

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest() {
        state.onStart = [this](TrackEntry& entry, int) { note("start " + entry.animation.name()); };
        state.onEnd = [this](TrackEntry& entry, int) { note("end " + entry.animation.name()); };
        state.onComplete = [this](TrackEntry& entry, int, int count) {
            note(fmt::format("complete {} {}", entry.animation.name(), count));
        };
        state.onEvent = [this](TrackEntry&, int, const RigEvent& event) { note(event.name); };
    }

    void note(const std::string& report) {
        if (reports_.size() > 500) throw std::runtime_error("the reports do not end: " + reports_);
        reports_ += (reports_.empty() ? "" : ", ") + report;
        if (afterReport) afterReport(report);
    }

    void advance(double seconds) {
        state.update(seconds);
        state.apply(skeleton);
    }

    /// What has been reported since the last look, once `seconds` more have played.
    std::string step(double seconds) {
        advance(seconds);
        return reported();
    }
    std::string reported() { return std::exchange(reports_, ""); }
    double position() { return skeleton.getRootBone()->local.position.x; }

    std::shared_ptr<const SkeletonData> data = rigFrom(kRig);
    Skeleton skeleton{data};
    MixTable mixes{data};
    AnimationState state{mixes};
    std::function<void(const std::string&)> afterReport;

private:
    std::string reports_;
};

TEST_F(AnimationStateTest, CompletesAtItsEndAndIsClearedOnTheStepAfter) {
    state.setAnimationByName(0, "y")->onComplete = [&](TrackEntry&, int, int) { note("own"); };
    EXPECT_EQ(step(0.75), "start y");
    EXPECT_EQ(step(0.25), "own, complete y 1");
    EXPECT_EQ(state.maxTrack(), 0);
    EXPECT_EQ(step(0), "end y");
    EXPECT_EQ(state.maxTrack(), -1);
    EXPECT_EQ(position(), 100) << "the last pose stays";
    EXPECT_THAT([&] { state.setAnimationByName(0, "w"); }, failsWith("Animation not found: w"));
}

TEST_F(AnimationStateTest, AnEntryWaitingAtItsEndForADelayedNextCompletesOnce) {
    state.setAnimationByName(0, "y");
    state.addAnimationByName(0, "x", false, 1.5);
    EXPECT_EQ(step(1), "start y, complete y 1");
    EXPECT_EQ(step(0.25), "") << "from its end to its end is no completion";
    EXPECT_EQ(step(0.25), "");
    EXPECT_EQ(step(0), "end y, start x") << "the next begins on the step after its delay is reached";
}

TEST_F(AnimationStateTest, ALoopReportsOnlyWhatItHasPassed) {
    state.setAnimationByName(0, "noisy", true);
    EXPECT_EQ(step(0), "start noisy, first");
    EXPECT_EQ(step(1), "");
    EXPECT_EQ(step(1.25), "late, last, first, complete noisy 1");
    EXPECT_EQ(step(1.25), "late");
    EXPECT_EQ(step(0.5), "last, first, complete noisy 2");

    state.setAnimationByName(0, "noisy", true);
    EXPECT_EQ(step(2), "end noisy, start noisy, first, late, last, first, complete noisy 1");

    EXPECT_EQ(step(2), "late, last, first, complete noisy 2") << "a whole duration in one step";

    state.setAnimationByName(0, "still", true);
    EXPECT_EQ(step(0), "end noisy, start still, complete still 0");
    EXPECT_EQ(step(0.51), "complete still 30");
}

TEST_F(AnimationStateTest, AnEventTakesItsDefinitionsValuesWhereItsKeyHasNone) {
    RigEvent seen;
    state.onEvent = [&](TrackEntry&, int, const RigEvent& event) { seen = event; };
    state.setAnimationByName(0, "noisy");
    advance(0);
    EXPECT_EQ(seen.intValue, 3);
    EXPECT_EQ(seen.floatValue, 0.5);
    EXPECT_EQ(seen.stringValue, "own");
}

TEST_F(AnimationStateTest, QueuedEntriesTakeOverWithTheTimeLeftOver) {
    mixes.setMix("y", "z", 0.5);
    state.addAnimationByName(0, "x");
    const auto y = state.addAnimationByName(0, "y");
    const std::weak_ptr z = state.addAnimationByName(0, "z");
    EXPECT_EQ(step(1.25), "start x, complete x 1");
    EXPECT_EQ(step(0.125), "end x, start y");
    EXPECT_EQ(y->time, 0.25);
    EXPECT_EQ(step(0.25), "");
    EXPECT_EQ(step(0.25), "end y, start z") << "early by the cross-fade";

    state.addAnimationByName(0, "y");
    state.setAnimationByName(0, "x");
    EXPECT_EQ(step(1), "end z, start x, complete x 1");
    EXPECT_EQ(step(1), "end x") << "the queue went with the entry it hung from";
    EXPECT_TRUE(z.expired());
}

TEST_F(AnimationStateTest, ACrossFadeCutShortFadesFromWhicheverShowedMore) {
    mixes.setMix("x", "y", 0.4);
    mixes.setMix("y", "z", 0.4);
    const auto halfWayToZ = [&](double secondsIntoY) {
        state.setAnimationByName(0, "x");
        state.setAnimationByName(0, "y");
        advance(secondsIntoY);
        EXPECT_NEAR(position(), 250 * secondsIntoY, 1e-9);
        state.setAnimationByName(0, "z");
        advance(0.2);
        return position();
    };
    EXPECT_NEAR(halfWayToZ(0.1), 500, 1e-9);
    EXPECT_NEAR(halfWayToZ(0.3), 550, 1e-9);
    EXPECT_NEAR(halfWayToZ(0.2), 550, 1e-9) << "a fade exactly half done counts as shown";
    advance(0.25);
    EXPECT_EQ(position(), 1000);
    EXPECT_EQ(state.getCurrent(0)->previous(), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksWinAndMayBeSparse) {
    state.setAnimationByName(2, "z")->mix = 0.5;
    state.setAnimationByName(0, "y");
    advance(0);
    EXPECT_EQ(position(), 550);
    state.clearTrack(0);
    EXPECT_EQ(state.maxTrack(), 2);
    state.setAnimationByName(0, "x");
    state.clearTrack(2);
    EXPECT_EQ(state.maxTrack(), 0);
}

TEST_F(AnimationStateTest, NestedStepsRepeatNoReportAndKeepTheOrder) {
    state.setAnimationByName(0, "noisy");
    afterReport = [&](const std::string&) { advance(0); };
    EXPECT_EQ(step(2), "start noisy, first, late, last, complete noisy 1, end noisy");

    afterReport = nullptr;
    state.setAnimationByName(0, "x");
    state.addAnimationByName(0, "y");
    EXPECT_EQ(step(1), "start x, complete x 1");
    afterReport = [&](const std::string&) { advance(0); };
    EXPECT_EQ(step(0), "end x, start y");
}

TEST_F(AnimationStateTest, ACompletionCanRestartItsOwnAnimation) {
    afterReport = [&](const std::string& report) {
        if (!report.starts_with("complete")) return;
        state.setAnimationByName(0, "x");
        advance(0);
    };
    state.setAnimationByName(0, "x");
    EXPECT_EQ(step(1), "start x, complete x 1, end x, start x");
    EXPECT_EQ(step(0.5), "");
}

TEST_F(AnimationStateTest, AnEndCallbackThatAlwaysSetsItsOwnTrackComesToAnEnd) {
    afterReport = [&](const std::string& report) {
        if (report.starts_with("end")) state.setAnimationByName(0, "y");
    };
    state.setAnimationByName(0, "x");
    step(1);
    EXPECT_EQ(step(0), "end x, start y");

    state.setAnimationByName(0, "z");
    EXPECT_EQ(step(0), "end y, start y, end y, start z");
    EXPECT_EQ(position(), 1000);

    state.clearTracks();
    EXPECT_EQ(reported(), "end z, start y, end y");
    EXPECT_EQ(state.maxTrack(), -1);
}

TEST_F(AnimationStateTest, ACallbackThatThrowsIsNotCalledAgainAndJamsNothing) {
    afterReport = [](const std::string& report) {
        if (report == "first" || report == "end noisy") throw std::runtime_error(report);
    };
    state.setAnimationByName(0, "noisy");
    EXPECT_THROW(advance(0), std::runtime_error);
    EXPECT_EQ(step(2), "start noisy, first, late, last, complete noisy 1");
    EXPECT_THROW(advance(0), std::runtime_error);
    EXPECT_EQ(state.maxTrack(), -1);
}

}  // namespace
}  // namespace qz::test
