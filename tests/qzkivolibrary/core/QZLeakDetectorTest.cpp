/*
 * Checks that the leak detector reports tracked objects that are still alive, at regular intervals
 * and from one timer. A test tracks some objects, drops or untracks part of them, and then
 * advances the engine's time to trigger a report. The print option given to start() collects names
 * in reported instead of printing the objects. Standard output is captured because the detector
 * also prints a summary.
 */
#include "qzkivolibrary/core/QZLeakDetector.hpp"

#include <gmock/gmock.h>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

struct Thing final : engine::Object {
    explicit Thing(std::string thingName) : name(std::move(thingName)) {}
    std::string name;
};

struct QZLeakDetectorTest : LibraryFixture {
    std::shared_ptr<QZLeakDetector> start() {
        auto detector = std::make_shared<QZLeakDetector>(core());
        detector->start({.print = [this](const engine::Object& object) {
            // The cast to a reference throws if the object is not a Thing, so the tests here may
            // track nothing else.
            reported.push_back(dynamic_cast<const Thing&>(object).name);
        }});
        return detector;
    }
    std::vector<std::string> reported;
};

TEST_F(QZLeakDetectorTest, ReportsOnlyWhatIsStillHeldElsewhere) {
    const auto detector = start();
    auto kept = std::make_shared<Thing>("kept");
    auto dropped = std::make_shared<Thing>("dropped");
    auto untracked = std::make_shared<Thing>("untracked");
    // The list in the loop copies the shared pointers, but the copies end with the loop. After the
    // reset below nothing in the test owns dropped, so it would be reported if the detector kept
    // it alive.
    for (const auto& thing : {kept, dropped, untracked}) detector->track(thing);
    dropped.reset();
    detector->untrack(*untracked);
    testing::internal::CaptureStdout();
    advance(510);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(reported, testing::ElementsAre("kept"));
    EXPECT_THAT(printed, testing::HasSubstr("Vesk objects tracked:\t1"));
    EXPECT_THAT(printed, testing::HasSubstr("= QZLeakDetector  END  = : "));
}

TEST_F(QZLeakDetectorTest, AStopAndAStartLeaveOneTimer) {
    const auto detector = start();
    const auto kept = std::make_shared<Thing>("kept");
    detector->track(kept);
    detector->stop();
    advance(1010);
    EXPECT_THAT(reported, testing::IsEmpty()) << "a stopped detector reports nothing";
    detector->start({.print = [this](const engine::Object&) { reported.emplace_back("again"); }});
    // Starting a running detector must neither add a timer nor lose the print option. In 1010 ms
    // one timer gives two reports; a second one would give four.
    detector->start();
    testing::internal::CaptureStdout();
    advance(1010);
    (void)testing::internal::GetCapturedStdout();
    EXPECT_THAT(reported, testing::ElementsAre("again", "again"));
    detector->untrackAll();
    advance(500);
    EXPECT_EQ(reported.size(), 2U);
}

}  // namespace
}  // namespace qz::test
