#include "qzkivolibrary/kits/QZFullMemoryWatcher.hpp"

#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/QZObjectListeners.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

/// A node that also listens to another node's touches by a method of its own.
struct Listening final : engine::Rect, NodeEventHandler {
    explicit Listening(engine::Display& display) : Rect(display, engine::Size{10, 10}) {}
};

class QZFullMemoryWatcherTest : public TouchFixture {
protected:
    /// What a walk key printed.
    std::string walk() {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(pressKey("g"));
        return testing::internal::GetCapturedStdout();
    }

    QZObjectListeners listeners;
    QZFullMemoryWatcher watcher{engine(), listeners};
};

TEST_F(QZFullMemoryWatcherTest, AnObjectKeepsTheShortestPathThatReachesIt) {
    const auto outer = display().create<engine::Group>();
    const auto inner = outer->add<engine::Group>();
    const auto innermost = inner->add<engine::Group>();
    const auto deep = std::make_shared<Listening>(display());
    innermost->insert(*deep);
    const auto button = display().create<engine::Rect>(engine::Size{40, 40});
    const auto listening = listeners.addEventListener(*button, "touch", deep);

    watcher.viewNewObjects(display().stage(), "stage");
    EXPECT_EQ(watcher.seenPath(*outer).substr(0, 6), "stage.");
    const std::string outerPath = watcher.seenPath(*outer);
    EXPECT_EQ(watcher.seenPath(*inner), outerPath + ".child{1}/");
    const std::string buttonPath = watcher.seenPath(*button);
    // Through its parents it is four steps down; as the button's listener it is a shorter text.
    EXPECT_EQ(watcher.seenPath(*innermost), outerPath + ".child{1}/.child{1}/");
    EXPECT_EQ(watcher.seenPath(*deep), buttonPath + ".listeners{\"touch\"}{1}/");

    // Walked again from deeper down, what it reaches keeps the paths it had, which are shorter.
    watcher.viewNewObjects(*outer, "somewhere.much.further.down");
    EXPECT_EQ(watcher.seenPath(*inner), outerPath + ".child{1}/");
    // A path only as short as the first does not replace it.
    watcher.viewNewObjects(*outer, std::string(outerPath.size(), 'x'));
    EXPECT_EQ(watcher.seenPath(*inner), outerPath + ".child{1}/");
}

TEST_F(QZFullMemoryWatcherTest, TheKeysPrintWhatAppearedSinceTheLastWalk) {
    display().create<engine::Rect>(engine::Size{40, 40});
    watcher.registerKeyboardListener();

    // The first walk only records what there is.
    EXPECT_EQ(walk(), "NEW OBJECTS:\n");

    const auto group = display().create<engine::Group>();
    const auto child = group->add<engine::Rect>(engine::Size{5, 5});
    const std::string printed = walk();
    const std::string groupPath = watcher.seenPath(*group);
    EXPECT_EQ(printed,
              fmt::format("NEW OBJECTS:\n{}    {}\n{}    {}\n", QZFullMemoryWatcher::describe(*group),
                          groupPath, QZFullMemoryWatcher::describe(*child), groupPath + ".child{1}/"));
    EXPECT_THAT(QZFullMemoryWatcher::describe(*group), testing::StartsWith("group: 0x"));
    EXPECT_EQ(walk(), "NEW OBJECTS:\n");

    // After "h" everything is new again; other keys are not the watcher's.
    engine().input.key({"h", engine::KeyPhase::Down});
    engine().input.key({"h", engine::KeyPhase::Up});
    EXPECT_THAT(walk(), testing::HasSubstr(fmt::format("{}    {}\n", QZFullMemoryWatcher::describe(*child),
                                                       groupPath + ".child{1}/")));
    EXPECT_FALSE(engine().input.key({"x", engine::KeyPhase::Up}));
}

}  // namespace
}  // namespace qz::test
