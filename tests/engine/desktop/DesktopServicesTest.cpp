#include <gmock/gmock.h>

#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/LinkChannel.hpp"
#include "engine/desktop/Programs.hpp"
#include "engine/desktop/UserTimerDelivery.hpp"
#include "support/TempDirectory.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::ThrowsMessage;

TEST(DirectoryLockTest, AdmitsOneHolderAtATime) {
    const support::TempDirectory root;
    const auto lock = [&] { return DirectoryLock(root.path() / "data"); };
    {
        const DirectoryLock first = lock();
        EXPECT_THAT(lock, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(lock());
}

TEST(LinkChannelTest, HandsOnlyTheApplicationsOwnLinksToTheCopyThatListens) {
    const support::TempDirectory root;
    EXPECT_FALSE(LinkChannel::send(root.path(), "taffyton://a")) << "nobody listens yet";
    LinkChannel channel("taffyton", root.path());
    EXPECT_THAT(channel.take(), testing::IsEmpty());
    for (const std::string& link : std::vector<std::string>{
             "taffyton://a", "other://b", "taffyton://c\nd",
             "taffyton:", "taffyton://" + std::string(LinkChannel::kMaxLength, 'x'), "taffyton://e"}) {
        EXPECT_TRUE(LinkChannel::send(root.path(), link));
    }
    EXPECT_FALSE(LinkChannel::send(root.path() / "elsewhere", "taffyton://f"));
    EXPECT_THAT(channel.take(), ElementsAre("taffyton://a", "taffyton://e"));
    EXPECT_THAT(channel.take(), testing::IsEmpty());
}

TEST(ProgramsTest, ReportsHowAProgramEndedAndUsesNoShell) {
    using enum Programs::Outcome;
    Programs programs;
    EXPECT_EQ(programs.run({"test", "$HOME; x", "=", "$HOME; x"}, 60s), Succeeded);
    EXPECT_EQ(programs.run({"test", "$NO_SUCH_VARIABLE", "=", ""}, 60s), Failed);
    EXPECT_EQ(programs.run({"no-such-program"}, 60s), Failed);
    EXPECT_EQ(programs.run({"sleep", "2"}, 0s), StillRunning);
}

TEST(UserTimerDeliveryTest, MakesATimerOfEachNotificationAndStopsThemTogether) {
    std::vector<std::vector<std::string>> commands;
    UserTimerDelivery delivery({.title = "Game", .icon = "icon.png", .unitPrefix = "game-1f"},
                               [&](auto command) { commands.push_back(command); });
    delivery.cancelAll();
    delivery.cancelAll();
    delivery.schedule({.id = 4, .time = 1'800'000'000.2, .content = {.alert = "-$HOME"}});
    delivery.cancelAll();

    const auto stopAll = ElementsAre("systemctl", "--user", "stop", "game-1f-*.timer");
    const auto start =
        IsSupersetOf({"systemd-run", "--unit=game-1f-4", "--on-calendar=@1800000001", "-$$HOME"});
    EXPECT_THAT(commands, ElementsAre(stopAll, start, stopAll));
}

}  // namespace
}  // namespace engine
