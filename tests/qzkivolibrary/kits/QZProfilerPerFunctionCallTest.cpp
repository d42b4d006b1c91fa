/*
 * Checks that the profiler records a listener's own running time, who called it and what it
 * called. An enter-frame listener dispatches an event in the middle of its work, which nests other
 * listeners inside its call, and skipWallClock supplies the durations. Recording runs from
 * gameObject_start to gameObject_stop; after the stop the results are also in a JSON file in the
 * documents directory.
 */
#include "qzkivolibrary/kits/QZProfilerPerFunctionCall.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

const engine::RuntimeEvent<int> kWork{"work"};

// An entry's key is "system/" followed by the full type name of the listener. Renaming one of the
// structs below or moving it to another namespace changes its key, and entry would then throw.
constexpr std::string_view kOuter = "system/qz::test::(anonymous namespace)::Outer";
constexpr std::string_view kInner = "system/qz::test::(anonymous namespace)::Inner";
constexpr std::string_view kFailing = "system/qz::test::(anonymous namespace)::Failing";

/// Each frame: works 2 ms, has the work event run its listeners, and works 3 ms more.
struct Outer {
    LibraryFixture* test;
    void operator()(double /*timeMs*/) const {
        // skipWallClock takes seconds, while the profiler reports milliseconds: 0.002 and 0.003
        // make the 5 expected for Outer.
        test->skipWallClock(0.002);
        test->engine().runtime.dispatch(kWork, 0);
        test->skipWallClock(0.003);
    }
};

struct Inner {
    LibraryFixture* test;
    double seconds;
    void operator()(const int& /*work*/) const { test->skipWallClock(seconds); }
};

struct Failing {
    void operator()(const int& /*work*/) const { throw std::runtime_error("broken"); }
};

struct QZProfilerPerFunctionCallTest : LibraryFixture {
    const QZProfilerPerFunctionCall::Entry& entry(std::string_view key) {
        return profiler->getData().at(std::string(key));
    }

    std::shared_ptr<QZProfilerPerFunctionCall> profiler =
        std::make_shared<QZProfilerPerFunctionCall>(core(), library().tableToFile);
};

TEST_F(QZProfilerPerFunctionCallTest, EachCallbackKeepsItsOwnTimeAndTheFileHoldsIt) {
    profiler->gameObject_start();
    const auto inner = engine().runtime.listen(kWork, Inner{this, 0.005});
    const auto outer = engine().onEnterFrame.listen(Outer{this});
    step();
    profiler->gameObject_stop();
    // The listeners are still registered in this frame, but after the stop it adds nothing:
    // timesCalled stays 1.
    step();

    const auto& outerEntry = entry(kOuter);
    EXPECT_EQ(outerEntry.timesCalled, 1);
    // From start to end the call lasts 2 + 5 + 3 = 10 ms, but the 5 spent in Inner are not counted
    // as Outer's own.
    EXPECT_THAT(outerEntry.timeSessions, ElementsAre(DoubleNear(5, 1e-3)));
    EXPECT_THAT(outerEntry.timeSpent, IsEmpty());
    EXPECT_THAT(outerEntry.callers, ElementsAre("root"));
    EXPECT_THAT(outerEntry.calledFunctions, ElementsAre(kInner));
    // The first 7 characters are "system/", which the name leaves out.
    EXPECT_EQ(outerEntry.info.name, kOuter.substr(7));
    const auto& innerEntry = entry(kInner);
    EXPECT_THAT(innerEntry.timeSessions, ElementsAre(DoubleNear(5, 1e-3)));
    EXPECT_THAT(innerEntry.callers, ElementsAre(kOuter));
    EXPECT_THAT(innerEntry.calledFunctions, IsEmpty());

    std::vector<std::filesystem::path> written;
    for (const auto& file : std::filesystem::directory_iterator(documents())) {
        if (file.path().filename().string().starts_with("ProfilerData-")) written.push_back(file.path());
    }
    ASSERT_EQ(written.size(), 1U);
    EXPECT_THAT(
        written[0].filename().string(),
        testing::MatchesRegex(R"(ProfilerData-[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}\.json)"));
    std::ifstream stream(written[0]);
    const Json file = decodeJson(std::string(std::istreambuf_iterator<char>(stream), {}));
    EXPECT_EQ(file, profiler->toJson());
    const Json& outerRecord = file.at(std::string(kOuter));
    EXPECT_EQ(outerRecord.at("callers"), Json({{"root", true}}));
    EXPECT_NEAR(outerRecord.at("timeSessions").at(0).get<double>(), 5, 1e-3);
    EXPECT_EQ(outerRecord.at("timesCalled"), 1);
}

TEST_F(QZProfilerPerFunctionCallTest, AThrowingCallbackEndsItsCallAndAStartBeginsAnew) {
    profiler->gameObject_start();
    const auto failing = engine().runtime.listen(kWork, Failing{});
    const auto inner = engine().runtime.listen(kWork, Inner{this, 0.006});
    const auto outer = engine().onEnterFrame.listen(Outer{this});
    step(2);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("broken"), testing::HasSubstr("broken")));

    // Failing throws in both frames, yet its calls are closed and Outer gets its full time. A call
    // left open by the throw would take over time that belongs to Outer.
    EXPECT_THAT(entry(kFailing).timeSessions, ElementsAre(DoubleNear(0, 1e-3), DoubleNear(0, 1e-3)));
    EXPECT_THAT(entry(kFailing).callers, ElementsAre(kOuter));
    EXPECT_THAT(entry(kInner).timeSessions, ElementsAre(DoubleNear(6, 1e-3), DoubleNear(6, 1e-3)));
    EXPECT_THAT(entry(kOuter).timeSessions, ElementsAre(DoubleNear(5, 1e-3), DoubleNear(5, 1e-3)));
    EXPECT_EQ(entry(kOuter).timesCalled, 2);

    testing::internal::CaptureStdout();
    profiler->printHighestResults(2);
    // Totals over the two frames, highest first: 2 * 6 = 12 for Inner and 2 * 5 = 10 for Outer.
    // The limit of 2 leaves Failing out.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              fmt::format("{}\t12.000\n{}\t10.000\n", kInner, kOuter));

    profiler->gameObject_stop();
    profiler->gameObject_start();
    // Starting again drops the old records, but the listeners stay registered and are recorded
    // anew.
    EXPECT_THAT(profiler->getData(), IsEmpty());
    step();
    EXPECT_EQ(entry(kOuter).timesCalled, 1);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("broken")));
}

}  // namespace
}  // namespace qz::test
