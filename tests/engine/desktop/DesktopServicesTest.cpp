#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/LinkChannel.hpp"
#include "engine/desktop/Locations.hpp"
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

TEST(DirectoryLockTest, SaysWhatStandsWhereTheLockBelongs) {
    const std::pair<std::function<void(const std::filesystem::path&)>, std::string> cases[] = {
        {[](const auto& lock) { std::filesystem::create_directory(lock); }, "is a directory"},
        {[](const auto& lock) { ::mkfifo(lock.c_str(), 0600); }, "is a named pipe"},
        {[](const auto& lock) { std::filesystem::create_symlink("elsewhere", lock); }, "is a symbolic link"},
    };
    for (const auto& [make, message] : cases) {
        const support::TempDirectory root;
        make(root.path() / ".lock");
        EXPECT_THAT([&] { DirectoryLock lock(root.path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

TEST(DirectoryLockTest, TakesTheLockAgainWhenItsDirectoryOrItsFileIsDeleted) {
    const support::TempDirectory root;
    const auto data = root.path() / "data";
    DirectoryLock lock(data);
    EXPECT_EQ(lock.keep(), DirectoryLock::Check::Held);
    for (const auto& deleted : {data, data / ".lock"}) {
        std::filesystem::remove_all(deleted);
        EXPECT_EQ(lock.keep(), DirectoryLock::Check::Restored);
        EXPECT_EQ(lock.keep(), DirectoryLock::Check::Held);
        EXPECT_THAT([&] { const DirectoryLock second(data); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }

    // Another copy that started meanwhile keeps it.
    std::filesystem::remove_all(data);
    const DirectoryLock other(data);
    EXPECT_EQ(lock.keep(), DirectoryLock::Check::Lost);
}

/// Sets variables of the environment, and puts them back as they were when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables) {
            const char* was = std::getenv(name);
            saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LocationsTest, RefusesAHomeThatIsNotAnAbsolutePath) {
    {
        const ScopedEnvironment relative{{"HOME", "games/me"}, {"XDG_DATA_HOME", nullptr}};
        EXPECT_THAT(
            [] { (void)userDirectories("taffyton", "/resources"); },
            ThrowsMessage<std::runtime_error>(HasSubstr("HOME is 'games/me', which is not an absolute")));
    }
    const ScopedEnvironment given{
        {"HOME", "games/me"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}};
    EXPECT_EQ(userDirectories("taffyton", "/resources").documents, "/data/taffyton");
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
