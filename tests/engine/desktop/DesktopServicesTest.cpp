/*
 * Drives the services around a desktop against real folders, sockets, processes and environment
 * variables: the lock on the data directory, the channel that passes links between starts, the
 * user's directories, programs and timers. The lock tests build a holder, disturb its folder from
 * outside and read the answer of keep(), which depends on who made the folder that now stands
 * there. The link tests send from one side and poll take() on the other, since take() does not
 * wait.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/desktop/Desktop.hpp"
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

/// What the channel takes until it has taken `count` links, or for ten seconds at most.
std::vector<std::string> takeUntil(LinkChannel& channel, std::size_t count) {
    // All links of a take are kept, so the result can hold more than `count`, and an exact matcher
    // then shows the surplus. When time runs out, the matcher fails instead of the test hanging.
    std::vector<std::string> links;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         links.size() < count && std::chrono::steady_clock::now() < end;) {
        for (auto& link : channel.take()) links.push_back(std::move(link));
        std::this_thread::sleep_for(1ms);
    }
    return links;
}

/// A connection to the channel of the folder, as any client could make it.
FileDescriptor connectTo(const std::filesystem::path& directory) {
    FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // The path and its closing zero must fit in sun_path, 108 bytes on Linux, so the test of a
    // deep folder goes through LinkChannel::send instead.
    const std::string path = (directory / ".links").string();
    std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes it so
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        ADD_FAILURE() << "cannot connect: " << std::strerror(errno);
    return client;
}

// Read with lstat, so a symbolic link would give its own mode and not its target's. The mask
// leaves only the nine permission bits.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777U;
}

/// A folder held, with its lock taken, as a start of the game takes them.
struct Locked {
    // The lock is built from the folder, so the folder must stay declared first; it is then also
    // destroyed last.
    explicit Locked(const std::filesystem::path& directory) : folder(directory), lock(folder) {}

    DocumentsFolder folder;
    DirectoryLock lock;
};

TEST(DirectoryLockTest, AdmitsOneHolderAtATime) {
    const support::TempDirectory root;
    const auto lock = [&] { return Locked(root.path() / "data"); };
    {
        const Locked first = lock();
        EXPECT_THAT(lock, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(lock());
}

TEST(DirectoryLockTest, SaysWhatStandsWhereTheLockBelongs) {
    // Each case puts something other than a regular file under the lock's name. The symbolic link
    // points at nothing, yet it counts as present below because symlink_status does not follow it.
    const std::pair<std::function<void(const std::filesystem::path&)>, std::string> cases[] = {
        {[](const auto& lock) { std::filesystem::create_directory(lock); }, "is a directory"},
        {[](const auto& lock) { ::mkfifo(lock.c_str(), 0600); }, "is a named pipe"},
        {[](const auto& lock) { std::filesystem::create_symlink("elsewhere", lock); }, "is a symbolic link"},
        {[](const auto& lock) { ::mknod(lock.c_str(), S_IFCHR | 0600, ::makedev(1, 3)); }, "is a device"},
    };
    for (const auto& [make, message] : cases) {
        const support::TempDirectory root;
        make(root.path() / ".lock");
        // Only the superuser may make a device.
        if (!std::filesystem::exists(std::filesystem::symlink_status(root.path() / ".lock"))) continue;
        EXPECT_THAT([&] { const Locked lock(root.path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
}

/// A lock on the data directory of a file system, taken first, as the desktop takes them.
struct KeptDirectory {
    explicit KeptDirectory(const std::filesystem::path& root) : data(root / "data") {}

    /// The file system over the folder that the lock holds.
    static FileSystem::Config within(const std::filesystem::path& data, DocumentsFolder& folder) {
        auto config = FileSystem::Config::within(data, {});
        // The file system borrows the same folder that the lock uses, so a folder made again by a
        // write is one that the lock knows. The folder must outlive the file system, which the
        // order of the members ensures.
        config.held = &folder;
        return config;
    }

    std::filesystem::path data;
    DocumentsFolder folder{data};
    DirectoryLock lock{folder};
    FileSystem files{within(data, folder)};
};

/// The names in the folder, each with what it holds when it is a file.
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

TEST(DirectoryLockTest, TakesTheLockAgainWhenItsDirectoryOrItsFileIsDeleted) {
    const support::TempDirectory root;
    KeptDirectory kept(root.path());
    const auto& data = kept.data;
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Held);
    // Held open, a deleted folder keeps its number, which the system would otherwise give the next one.
    std::vector<FileDescriptor> deletedFolders;
    const auto removeHeld = [&](const std::filesystem::path& deleted) {
        deletedFolders.emplace_back(::open(deleted.c_str(), O_RDONLY | O_CLOEXEC));
        std::filesystem::remove_all(deleted);
    };
    // Made again by the lock, or first by a write of the file system, the folder is the file system's own.
    const std::pair<std::filesystem::path, std::function<void()>> deletions[] = {
        {data, [] {}},
        {data / ".lock", [] {}},
        {data, [&] { kept.files.write("park", Directory::Documents, "rides"); }},
    };
    for (const auto& [deleted, writeMeanwhile] : deletions) {
        removeHeld(deleted);
        writeMeanwhile();
        // Restored is told once, by the check that took the lock again; the next one finds nothing
        // changed and answers Held.
        EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Restored) << deleted;
        EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Held) << deleted;
        EXPECT_EQ(modeOf(data), 0700U) << deleted;
        EXPECT_NO_THROW(kept.files.replace("park", Directory::Documents, "rides")) << deleted;
        EXPECT_THAT([&] { const Locked second(data); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }

    // Another copy that started meanwhile keeps it, and one that made the folder again holds it as another
    // park.
    std::filesystem::remove(data / ".lock");
    {
        // Only the lock file was deleted here, so the folder is still the park's own: the answer
        // is Lost while the other copy holds the new lock, and the lock can be taken again
        // afterwards.
        const Locked other(data);
        EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Lost);
    }
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Restored)
        << "taken again once the other copy has ended";
    removeHeld(data);
    // This time the folder itself is gone and the other copy makes it anew, so the answer is
    // Foreign and not Lost.
    const Locked other(data);
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Foreign);
}

TEST(DirectoryLockTest, RefusesAFolderThatItMadeAgainOnceAnotherCopyHasStartedInIt) {
    const support::TempDirectory root;
    KeptDirectory kept(root.path());
    std::filesystem::remove_all(kept.data);
    kept.files.write("park", Directory::Documents, "rides");  // which makes the folder again
    {
        const Locked other(kept.data);
        EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Lost);
    }
    // Where only the lock file had been deleted, the end of the other copy brought the lock back.
    // Here the folder was made again and another copy has used it since, so it stays foreign.
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Foreign) << "the other copy's park may be in it";
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Foreign);
}

TEST(DirectoryLockTest, TellsADeletedFolderNamedWithATrailingSeparatorAsDeletedAndHoldsItAgain) {
    const support::TempDirectory root;
    const auto data = root.path() / "data";
    // With a trailing separator, std::filesystem gives the path an empty name and the folder
    // itself as its parent, so splitting it into parent and name needs care.
    Locked kept(data.string() + "/");
    std::filesystem::remove_all(data);
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Restored);
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Held);
    EXPECT_EQ(modeOf(data), 0700U);
    EXPECT_THAT([&] { const Locked second(data); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST(DirectoryLockTest, IsLostWhileTheFolderCannotBeMadeAgainAndHeldAgainOnceItCan) {
    const support::TempDirectory root;
    const auto parent = root.path() / "parent";
    Locked kept(parent / "data");
    std::filesystem::remove_all(parent);
    // A regular file in the parent's place makes it impossible to create the folder under it. The
    // obstacle can pass, so the answer is Lost each time and turns to Restored once the file is
    // removed.
    root.write("parent", "a file where the folder's parent was");
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Lost);
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Lost) << "never taken for another park's";
    std::filesystem::remove(parent);
    EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Restored);
    EXPECT_THAT([&] { const Locked second(parent / "data"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST(DirectoryLockTest, TellsAnotherFolderInTheDirectorysPlaceWithALockOrWithout) {
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> others[] = {
        {"with a lock of its own", [](const auto& folder) { const Locked ended(folder); }},
        {"without a lock", [](const auto& folder) { std::filesystem::create_directory(folder); }},
    };
    const std::pair<std::string,
                    std::function<void(const std::filesystem::path&, const std::filesystem::path&)>>
        swaps[] = {
            {"linked",
             [](const auto& from, const auto& to) { std::filesystem::create_directory_symlink(from, to); }},
            {"renamed", [](const auto& from, const auto& to) { std::filesystem::rename(from, to); }},
        };
    // Both kinds of folder are swapped in both ways, four rounds, each in a fresh root. The park's
    // own folder is only moved away, so it still exists while its path leads elsewhere.
    for (const auto& [kind, makeOther] : others) {
        for (const auto& [how, swap] : swaps) {
            const support::TempDirectory root;
            KeptDirectory kept(root.path());
            const auto otherPark = root.path() / "other";
            makeOther(otherPark);
            root.write("other/park", "the other park");
            // Compared again after the checks, this shows that keep() leaves nothing behind in a
            // folder that is not its own, not even a lock file where there was none.
            const auto before = contentsOf(otherPark);
            std::filesystem::rename(kept.data, root.path() / "away");
            swap(otherPark, kept.data);
            EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Foreign) << kind << ", " << how;
            EXPECT_EQ(kept.lock.keep(), DirectoryLock::Check::Foreign)
                << "taken for the park's: " << kind << ", " << how;
            EXPECT_EQ(contentsOf(kept.data), before) << kind << ", " << how;
        }
    }
}

/// Sets variables of the environment, and puts them back as they were when it goes.
class ScopedEnvironment {
public:
    // A null value removes the variable. Name each variable once: the old values are put back in
    // the order given, so for a name given twice the value set in between would stay.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables) {
            const char* was = std::getenv(name);
            // Copied into a string, because the pointer from getenv may not hold the old value
            // after setenv. An unset variable is kept apart from an empty one, so that it is
            // removed again.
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
    // HOME is still relative, but the data and cache homes are given as absolute paths, so it is
    // not refused. The result is the data home with the application's name under it.
    const ScopedEnvironment given{
        {"HOME", "games/me"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}};
    EXPECT_EQ(userDirectories("taffyton", "/resources").documents, "/data/taffyton");
}

TEST(LinkChannelTest, HandsOnlyTheApplicationsOwnLinksToTheCopyThatListens) {
    const support::TempDirectory root;
    EXPECT_FALSE(LinkChannel::send(root.path(), "taffyton://a").taken) << "nobody listens yet";
    const DocumentsFolder channelFolder(root.path());
    { const LinkChannel ended("taffyton", channelFolder); }
    const auto toEnded = LinkChannel::send(root.path(), "taffyton://a");
    EXPECT_FALSE(toEnded.taken);
    EXPECT_EQ(toEnded.problem, "") << "the socket of a copy that has ended: not a problem";
    LinkChannel channel("taffyton", channelFolder);
    EXPECT_EQ(channel.problem(), "");
    EXPECT_THAT(channel.take(), testing::IsEmpty());
    // Of the six, the first and the last come out. The others have another scheme, a line break,
    // nothing after the colon, and a length over the limit, as the scheme is added to kMaxLength
    // letters. The sender is told `taken` for all of them, since it is the receiving channel that
    // drops them.
    for (const std::string& link : std::vector<std::string>{
             "taffyton://a", "other://b", "taffyton://c\nd",
             "taffyton:", "taffyton://" + std::string(LinkChannel::kMaxLength, 'x'), "taffyton://e"}) {
        EXPECT_TRUE(LinkChannel::send(root.path(), link).taken);
    }
    const auto elsewhere = LinkChannel::send(root.path() / "elsewhere", "taffyton://f");
    EXPECT_FALSE(elsewhere.taken);
    EXPECT_EQ(elsewhere.problem, "") << "nobody listens there: not a problem";
    EXPECT_THAT(takeUntil(channel, 2), ElementsAre("taffyton://a", "taffyton://e"));
    EXPECT_THAT(channel.take(), testing::IsEmpty());
}

TEST(LinkChannelTest, HandsOutAFewLinksATakeAndTheRestWithTheNext) {
    const support::TempDirectory root;
    const DocumentsFolder channelFolder(root.path());
    LinkChannel channel("taffyton", channelFolder);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(LinkChannel::send(root.path(), fmt::format("taffyton://{}", i)).taken);
    EXPECT_THAT(channel.take(), testing::SizeIs(LinkChannel::kMaxTaken));
    // Six links were sent and the second take starts at number 4, so this also fixes kMaxTaken at
    // 4; changing that constant needs other numbers here.
    EXPECT_THAT(channel.take(), ElementsAre("taffyton://4", "taffyton://5"));
}

TEST(LinkChannelTest, GoesOnTakingLinksLongAfterMoreHaveComeThanItHoldsOpenAtOnce) {
    const support::TempDirectory root;
    const DocumentsFolder channelFolder(root.path());
    LinkChannel channel("taffyton", channelFolder);
    // Each link is taken before the next is sent. If finished connections kept their places, twice
    // kMaxOpen rounds would run into the limit.
    for (std::size_t i = 0; i < 2 * LinkChannel::kMaxOpen; ++i) {
        const std::string link = fmt::format("taffyton://{}", i);
        ASSERT_TRUE(LinkChannel::send(root.path(), link).taken) << link;
        ASSERT_THAT(takeUntil(channel, 1), ElementsAre(link));
    }
}

TEST(LinkChannelTest, ALinkArrivesWhileOtherClientsHangOnTheirConnections) {
    const support::TempDirectory root;
    const DocumentsFolder channelFolder(root.path());
    LinkChannel channel("taffyton", channelFolder);
    std::atomic<bool> done = false;
    // One sends a byte every 150 ms, five never finish, and one of them never sends at all. A take that
    // waited for them would never return; how long a take lasts is measured in the benchmarks.
    std::vector<std::jthread> clients;
    clients.emplace_back([&] {
        const FileDescriptor client = connectTo(root.path());
        // Fifteen characters with 150 ms after each last 2.25 seconds; the flag lets the client
        // leave early once the real link has come.
        for (char c : std::string_view("taffyton://slow")) {
            if (done) return;
            ::send(client.get(), &c, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(150ms);
        }
    });
    std::vector<FileDescriptor> halfOpen;
    for (int i = 0; i < 5; ++i) {
        halfOpen.push_back(connectTo(root.path()));
        if (i > 0) ::send(halfOpen.back().get(), "taffyton://half", 15, MSG_NOSIGNAL);
    }
    // The real link is sent once the channel has been taking with all of them hanging on.
    std::atomic<bool> taking = false;
    clients.emplace_back([&] {
        // Returns at once when the flag is already true, so it does not matter which thread gets
        // there first.
        taking.wait(false);
        EXPECT_TRUE(LinkChannel::send(root.path(), "taffyton://real").taken);
    });

    std::vector<std::string> links;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         links.empty() && std::chrono::steady_clock::now() < end;) {
        for (auto& link : channel.take()) links.push_back(std::move(link));
        // Set only after a take has returned, so the hanging clients were there and did not block
        // it.
        taking = true;
        taking.notify_all();
        std::this_thread::sleep_for(1ms);
    }
    done = true;
    EXPECT_THAT(links, ElementsAre("taffyton://real"));
}

TEST(LinkChannelTest, ListensInAFolderTooDeepForASocketsAddress) {
    const support::TempDirectory root;
    // At 200 characters or more the path cannot fit in the 108 bytes of sun_path, so listener and
    // sender both need another way to name the socket.
    auto deep = root.path();
    while (deep.string().size() < 200) deep /= "folder-of-the-park";
    std::filesystem::create_directories(deep);
    std::filesystem::permissions(deep, std::filesystem::perms::owner_all);
    const DocumentsFolder channelFolder(deep);
    LinkChannel channel("taffyton", channelFolder);
    EXPECT_EQ(channel.problem(), "");
    EXPECT_TRUE(LinkChannel::send(deep, "taffyton://deep").taken);
    EXPECT_THAT(takeUntil(channel, 1), ElementsAre("taffyton://deep"));
}

TEST(LinkChannelTest, MakesItsSocketTheUsersAloneWhateverTheUmaskAndOnlyInAFolderOfTheirs) {
    const support::TempDirectory root;
    // With a umask of 0 nothing is taken away from the modes asked for, so 0700 and 0600 can only
    // come from the code that makes the folder and the socket. The umask belongs to the whole
    // process and is put back as soon as the channel exists.
    const mode_t umask = ::umask(0);
    {
        const Locked lock(root.path() / "data");
        const DocumentsFolder channelFolder(root.path() / "data");
        const LinkChannel channel("taffyton", channelFolder);
        ::umask(umask);
        EXPECT_EQ(channel.problem(), "");
        EXPECT_EQ(modeOf(root.path() / "data"), 0700);
        EXPECT_EQ(modeOf(root.path() / "data" / ".links"), 0600);
    }
    ::umask(umask);

    // The same folder, opened to everyone, is now refused: the channel is still built but says why
    // through problem(), and a sender hands nothing over.
    std::filesystem::permissions(root.path() / "data", std::filesystem::perms::all);
    const DocumentsFolder openFolder(root.path() / "data");
    const LinkChannel open("taffyton", openFolder);
    EXPECT_THAT(open.problem(),
                HasSubstr("links from other starts cannot be received: other users can write to"));
    EXPECT_FALSE(LinkChannel::send(root.path() / "data", "taffyton://a").taken);
}

TEST(LinkChannelTest, TakesNoLinkFromAnotherUserAndGivesNoneToOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can connect as another user";
    const support::TempDirectory root;
    const DocumentsFolder channelFolder(root.path());
    LinkChannel channel("taffyton", channelFolder);
    // Opened wide, so that only the check of who connected can keep the other user out.
    std::filesystem::permissions(root.path(), std::filesystem::perms::all);
    std::filesystem::permissions(root.path() / ".links", std::filesystem::perms::all);
    // The child's exit code carries its result to the parent: 2 when it could not change its user,
    // 1 when the link could not be sent, 0 when it was.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(65534) != 0) std::_Exit(2);
        const FileDescriptor client = connectTo(root.path());
        const bool sent = ::send(client.get(), "taffyton://stranger", 19, MSG_NOSIGNAL) == 19;
        // Leaves at once, so that the child neither destroys objects that the parent still uses
        // nor goes on with the test run.
        std::_Exit(sent ? 0 : 1);
    }
    int status = 0;
    // Waiting first puts the stranger's link ahead of the user's own, so a channel that accepted
    // it would hand it out and fail the match.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0) << "the other user could not even connect";
    // A link of the user's own, sent after it, comes alone.
    EXPECT_TRUE(LinkChannel::send(root.path(), "taffyton://after").taken);
    EXPECT_THAT(takeUntil(channel, 1), ElementsAre("taffyton://after"));

    // A socket of another user's in the folder is not handed the link.
    ASSERT_EQ(::chown((root.path() / ".links").c_str(), 65534, 65534), 0);
    const auto sent = LinkChannel::send(root.path(), "taffyton://mine");
    EXPECT_FALSE(sent.taken);
    EXPECT_THAT(sent.problem, HasSubstr("belongs to another user"));
    // A second start says so, where a copy runs that it cannot hand the link to.
    const DesktopConfig second{.id = "taffyton", .dataDirectory = root.path(), .link = "taffyton://mine"};
    {
        // While the lock is held, a link that cannot be handed on is an error that names the
        // folder and the reason. Once it is released, the same configuration makes handOver return
        // false.
        const Locked running(root.path());
        EXPECT_THAT(
            [&] { (void)Desktop::handOver(second); },
            ThrowsMessage<std::runtime_error>(HasSubstr(
                "already running on '" + root.path().string() + "', and it could not be given the link: '" +
                (root.path() / ".links").string() + "' belongs to another user")));
    }
    EXPECT_FALSE(Desktop::handOver(second)) << "with no copy running, this start goes on";
}

TEST(ProgramsTest, ReportsHowAProgramEndedAndUsesNoShell) {
    using enum Programs::Outcome;
    Programs programs;
    // This holds only if the text arrives unchanged as one argument, as a shell would end the
    // command at the semicolon. The next would succeed if the variable were expanded to nothing,
    // so Failed proves that it was not.
    EXPECT_EQ(programs.run({"test", "$HOME; x", "=", "$HOME; x"}, 60s), Succeeded);
    EXPECT_EQ(programs.run({"test", "$NO_SUCH_VARIABLE", "=", ""}, 60s), Failed);
    EXPECT_EQ(programs.run({"no-such-program"}, 60s), Failed);
    EXPECT_EQ(programs.run({"sleep", "2"}, 0s), StillRunning);
}

TEST(UserTimerDeliveryTest, MakesATimerOfEachNotificationAndStopsThemTogether) {
    std::vector<std::vector<std::string>> commands;
    UserTimerDelivery delivery({.title = "Game", .icon = "icon.png", .unitPrefix = "game-1f"},
                               [&](auto command) { commands.push_back(command); });
    // Two cancels in a row give one command, sent although this object has scheduled nothing yet.
    // The third gives another because a timer was made in between.
    delivery.cancelAll();
    delivery.cancelAll();
    delivery.schedule({.id = 4, .time = 1'800'000'000.2, .content = {.alert = "-$HOME"}});
    delivery.cancelAll();

    const auto stopAll = ElementsAre("systemctl", "--user", "stop", "game-1f-*.timer");
    // The time is rounded up, from 1800000000.2 to 1800000001, so that the notification does not
    // come early. The dollar sign is doubled because systemd expands variables in a command and
    // reads $$ as a plain one. The matcher leaves other arguments and the order open.
    const auto start =
        IsSupersetOf({"systemd-run", "--unit=game-1f-4", "--on-calendar=@1800000001", "-$$HOME"});
    EXPECT_THAT(commands, ElementsAre(stopAll, start, stopAll));
}

}  // namespace
}  // namespace engine
