/*
 * Checks that secrets written through SecretServiceStore reach a real secret service on a private
 * session bus, and that the store falls back to memory when the bus or the client library is out
 * of reach. The fixture points the environment at a temporary home, then starts a bus and a
 * keyring daemon, which inherit it; this has to happen before a store is made. The two fallback
 * tests do without the fixture and break one dependency each.
 */
#include "engine/desktop/SecretServiceStore.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDirectory.hpp"

namespace engine {
namespace {

/// The output of a command line written here, not built from outside input.
std::string output(const std::string& command) {
    std::string text;
    // A pipe that cannot be opened gives an empty string, the same as a command that prints
    // nothing.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    return text;
}

// Reads each regular file whole and in binary, so text is found across line ends and null bytes
// too. Only the plain bytes match, so an encrypted copy does not count.
bool contains(const std::filesystem::path& folder, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string contents{std::istreambuf_iterator<char>(file), {}};
        if (contents.find(text) != std::string::npos) return true;
    }
    return false;
}

/// A session bus of the test's own, with an unlocked secret service on it, whose keyrings live in a
/// temporary home. Each test runs in a process of its own, so the bus that the store first meets is this one.
class SecretServiceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        if (output("command -v dbus-daemon gnome-keyring-daemon").empty()) {
            GTEST_SKIP() << "needs dbus-daemon and gnome-keyring-daemon";
        }
        setenv("HOME", home_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (home_.path() / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home_.path().c_str(), 1);
        // The address comes on the first line and the process id on the second:
        // "unix:path=/tmp/x\n4242\n" sets the address variable to "unix:path=/tmp/x" and busPid_
        // to 4242.
        const std::string started = output("dbus-daemon --session --fork --print-address=1 --print-pid=1");
        const auto lineEnd = started.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << started;
        setenv("DBUS_SESSION_BUS_ADDRESS", started.substr(0, lineEnd).c_str(), 1);
        busPid_ = std::stoi(started.substr(lineEnd + 1));
        FILE* unlock = popen("gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1", "w");
        ASSERT_NE(unlock, nullptr);
        fputs("keyring password", unlock);
        // Closing the pipe ends the daemon's input, which completes the password, and waits for
        // the command to return.
        pclose(unlock);
    }
    void TearDown() override {
        // Zero means that SetUp stopped before it had a process id; kill with 0 would signal the
        // test's own process group.
        if (busPid_ > 0) kill(busPid_, SIGTERM);
    }

    support::TempDirectory home_;
    int busPid_ = 0;
};

TEST_F(SecretServiceStoreTest, KeepsSecretsInTheServiceAcrossRunsAndNeverInAPlainFile) {
    const std::string secret = "token-5f3a9c1e;secret-77b2";
    {
        // The first store is destroyed before the later reads, so they cannot be answered from its
        // memory.
        SecretServiceStore store("taffyton");
        store.write("microblog", secret);
        EXPECT_TRUE(store.reachesService());
    }
    // Asks the service directly, past the store; a found item shows up as an object path below a
    // collection.
    EXPECT_THAT(
        output("gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets "
               "--method org.freedesktop.Secret.Service.SearchItems \"{'xdg:schema': "
               "'taffyton.Credentials'}\""),
        testing::HasSubstr("/collection/"))
        << "the schema is named after the application";
    SecretServiceStore later("taffyton");
    EXPECT_EQ(later.read("microblog"), secret);
    EXPECT_EQ(SecretServiceStore("another game").read("microblog"), std::nullopt) << "kept apart by owner";
    EXPECT_FALSE(contains(home_.path(), secret)) << "the keyring holds it encrypted";

    later.remove("microblog");
    EXPECT_EQ(SecretServiceStore("taffyton").read("microblog"), std::nullopt);
    EXPECT_TRUE(later.reachesService());
}

TEST(SecretServiceStoreWithoutServiceTest, KeepsSecretsInMemoryForTheRun) {
    const support::TempDirectory home;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home.path() / "no-bus").string()).c_str(), 1);
    SecretServiceStore store("taffyton");
    EXPECT_EQ(store.read("microblog"), std::nullopt);
    EXPECT_FALSE(store.reachesService());
    store.write("microblog", "token");
    store.write("forum", "another token");
    EXPECT_EQ(store.read("microblog"), "token");
    EXPECT_EQ(store.read("forum"), "another token");
    EXPECT_EQ(SecretServiceStore("taffyton").read("microblog"), std::nullopt) << "nothing outlives the store";
    store.remove("microblog");
    EXPECT_EQ(store.read("microblog"), std::nullopt);
}

TEST(SecretServiceStoreDeathTest, KeepsSecretsInMemoryWhenItsLibraryCannotBeLoaded) {
    // This style starts the binary anew for the child, and the loader reads LD_LIBRARY_PATH only
    // when a process starts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The loader takes this first and finds that it is no library.
    const support::TempDirectory broken;
    broken.write("libsecret-1.so.0", "");
    const char* searched = std::getenv("LD_LIBRARY_PATH");
    // Copied, because setenv may invalidate the pointer from getenv.
    const std::string kept = searched ? searched : "";
    ::setenv("LD_LIBRARY_PATH", broken.path().c_str(), 1);
    const auto run = [] {
        SecretServiceStore store("taffyton");
        store.write("microblog", "token");
        fmt::print(stderr, "read: {}, reaches the service: {}\n", store.read("microblog").value_or("nothing"),
                   store.reachesService());
        // Ends the child without running destructors or exit handlers; stderr is unbuffered, so
        // the line is already out.
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "read: token, reaches the service: false\n");
    searched ? ::setenv("LD_LIBRARY_PATH", kept.c_str(), 1) : ::unsetenv("LD_LIBRARY_PATH");
}

}  // namespace
}  // namespace engine
