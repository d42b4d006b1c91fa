/*
 * Tests the frame pacer, the mapping of window input and the error log in this process, and the
 * whole desktop in child processes. Each child makes a Desktop with an offscreen video driver and
 * a null sound driver, prints what it observes to standard error and leaves with _Exit; the death
 * test matches that text as a regular expression. Besides the exit code that text is all the
 * parent sees, so its wording and order are part of each test.
 */
#include "engine/desktop/Desktop.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/VorbisFile.hpp"
#include "engine/base/Faults.hpp"
#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/FramePacer.hpp"
#include "engine/desktop/WindowInput.hpp"
#include "engine/io/FileSystem.hpp"
#include "engine/native/CredentialStore.hpp"
#include "engine/render/Bitmap.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDirectory.hpp"
#include "support/Tone.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(FramePacerTest, StepsSixtyTimesASecondAtAnyDisplayRateAndForgetsStalls) {
    for (const auto refresh : {4ms, 20ms, 50ms}) {
        FramePacer pacer({});
        int steps = 0;
        for (FramePacer::Time now{}; now <= FramePacer::Time(10s); now += refresh)
            steps += pacer.takeSteps(now);
        // Ten seconds at sixty steps a second are 600 steps, and the first call, at time zero,
        // gives one more. At 50 ms a frame three steps fall due at once, so kMostSteps may not be
        // below 3.
        EXPECT_EQ(steps, 601);
        // After a jump of almost an hour the steps are capped and the rest forgotten: 17 ms later,
        // just over a sixtieth of a second, one step is due and no backlog.
        EXPECT_EQ(pacer.takeSteps(FramePacer::Time(1h)), FramePacer::kMostSteps);
        EXPECT_EQ(pacer.takeSteps(FramePacer::Time(1h + 17ms)), 1);
    }
}

using WindowInputTest = support::EngineFixture;

TEST_F(WindowInputTest, MapsAResizedWindowOntoThePicture) {
    std::vector<std::string> log;
    const Handle touches = engine.input.onTouch.listen([&](const TouchEvent& event) {
        log.push_back(fmt::format("{} {:.0f},{:.0f}", event.id, event.point.x, event.point.y));
        return true;
    });
    const Handle keys = engine.input.onKey.listen(
        [&](const KeyEvent& event) { return !log.emplace_back(event.keyName).empty(); });
    const auto press = [](int x, int y, Uint32 mouse = 0) {
        return SDL_Event{
            .button = {
                .type = SDL_MOUSEBUTTONDOWN, .which = mouse, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
    };
    const SDL_Event move{.motion = {.type = SDL_MOUSEMOTION, .x = 2000, .y = 80}};
    const SDL_Event finger{.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 4, .x = 0.5F, .y = 0.25F}};
    const SDL_Event escape{.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}};

    // The picture is 240 by 160, between bars 100 wide.
    for (const auto& event :
         {move, press(50, 80), press(160, 40), move, finger, press(220, 40, SDL_TOUCH_MOUSEID), escape}) {
        // A point loses the 100 of the bar and is scaled by 2, so 160,40 gives 120,80. The move to
        // 2000 is held at the right edge, 480. The finger comes in fractions of the window, here
        // 220,40, which gives 240,80; its id 4 is told as 5, as the mouse has 0.
        forwardInput(event, {440, 160}, display.screen(), engine.input);
    }
    // Three of the seven events leave no entry: a move with no button down, a press in the left
    // bar, and the press with SDL_TOUCH_MOUSEID, which SDL makes from a touch.
    EXPECT_THAT(log, ElementsAre("0 120,80", "0 480,160", "5 240,80", "back"));
}

TEST(ErrorLogTest, KeepsTheNewestWithinTwiceItsLimit) {
    const support::TempDirectory root;
    const FileSystem files({.documents = root.path()});
    // Three entries fill a file exactly.
    const std::size_t entry = std::string_view("2026-12-31 02:43:37 error 00\n").size();
    ErrorLog log(*files.documentsFolder(), "game.log", 3 * entry);
    // Two digits keep each entry at 29 bytes, so the limit is 87 and a file takes exactly three.
    // The entry that would pass the limit turns the file over first, and the older file is
    // replaced: after twelve, 06 to 08 and 09 to 11 remain.
    for (int i = 0; i < 12; ++i) log.write(fmt::format("error {:02}", i));
    const auto entries = [&](const char* name) {
        std::vector<std::string> found;
        std::istringstream text(files.read(name, Directory::Documents));
        for (std::string line; std::getline(text, line);) found.push_back(line.substr(line.find("error")));
        return found;
    };
    EXPECT_THAT(files.list("", Directory::Documents), ElementsAre("game.1.log", "game.log"));
    EXPECT_THAT(entries("game.1.log"), ElementsAre("error 06", "error 07", "error 08"));
    EXPECT_THAT(entries("game.log"), ElementsAre("error 09", "error 10", "error 11"));
}

TEST(ErrorLogTest, WritesAndTurnsOverOnlyInTheFolderThatItHolds) {
    const support::TempDirectory root;
    const FileSystem files({.documents = root.path() / "data"});
    ErrorLog log(*files.documentsFolder(), "game.log", 100);
    log.write("before");
    root.write("other/game.log", "the other park's log");
    // The log keeps the folder it was given, not its path, so the entries still go to the folder
    // that was moved away. Thirteen entries of about 30 bytes pass the limit of 100, which covers
    // the turning over too.
    std::filesystem::rename(root.path() / "data", root.path() / "away");
    std::filesystem::create_directory_symlink(root.path() / "other", root.path() / "data");
    // The braces stay in the entry, so a log that took its text for a format string would fail
    // here.
    for (int i = 0; i < 12; ++i) log.write(fmt::format("error {{{}}}", i));
    EXPECT_EQ(files.list("", Directory::Documents).size(), 2U);
    std::ifstream other(root.path() / "other" / "game.log");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "the other park's log");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "other" / "game.1.log"));
    EXPECT_TRUE(std::filesystem::exists(root.path() / "away" / "game.1.log"));
}

/// An empty file has nothing to turn over: an entry longer than the limit goes into it, and the older file,
/// the last run's, stays.
TEST(ErrorLogTest, WritesAnEntryLongerThanItsLimitIntoAnEmptyFile) {
    const support::TempDirectory root;
    root.write("data/game.1.log", "the last run's errors\n");
    const FileSystem files({.documents = root.path() / "data"});
    ErrorLog log(*files.documentsFolder(), "game.log", 100);
    const std::string entry(150, '!');
    log.write(entry);
    EXPECT_EQ(files.read("game.1.log", Directory::Documents), "the last run's errors\n");
    EXPECT_THAT(files.read("game.log", Directory::Documents), testing::EndsWith(entry + "\n"));
}

TEST(ErrorLogTest, TellsStandardErrorOfErrorsAloneAndOfAFileThatCannotBeOpened) {
    const support::TempDirectory root;
    root.write("data/blocked.log/entry", "a folder in the log's place");
    const FileSystem files({.documents = root.path() / "data"});
    testing::internal::CaptureStderr();
    {
        // Errors go to both the file and standard error, notes to the file alone. The two entries
        // together stay below 100 bytes, so both are found in one file.
        ErrorLog log(*files.documentsFolder(), "game.log", 100);
        log.write("an error");
        log.note("a note");
        // A folder stands under this name, so opening fails; the constructor does not throw but
        // tells the path and the reason.
        const ErrorLog blocked(*files.documentsFolder(), "blocked.log", 100);
    }
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::MatchesRegex("[-0-9: ]+ an error\n"
                              "[-0-9: ]+ cannot open the log '[^']*/data/blocked.log': Is a directory\n"));
    EXPECT_THAT(files.read("game.log", Directory::Documents),
                testing::MatchesRegex("[-0-9: ]+ an error\n[-0-9: ]+ a note\n"));
}

/// Runs a desktop whose listener throws on the first frame, which is minimised on the second and restored,
/// and which `end` is to end. It tells on standard error what happens, what its log holds, and what it left
/// on standard output. One that `end` fails to end is killed by the alarm.
[[noreturn]] void runDesktop(const std::function<void()>& end, bool showOutput) {
    ::alarm(30);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    // Text still buffered from before would otherwise land in the temporary file that takes the
    // place of standard output, and count as printed by the desktop.
    std::fflush(stdout);
    std::FILE* output = std::tmpfile();
    ::dup2(::fileno(output), STDOUT_FILENO);
    {
        const support::TempDirectory data;
        // Held in an optional so that it can be destroyed before its log is read: by then the text
        // printed without a line end has reached the log, with a line end added.
        std::optional<Desktop> desktop(
            std::in_place,
            DesktopConfig{
                .id = "taffyton", .dataDirectory = data.path(), .size = {96, 64}, .showOutput = showOutput});
        Engine& engine = desktop->engine();
        std::puts("printed");
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        const Timer failing = engine.timers.after(0, [] { throw std::runtime_error("oops"); });
        const Timer hiding = engine.timers.after(20, [&] { SDL_HideWindow(window); });
        const Handle events = engine.onApplication.listen([&](ApplicationEvent event) {
            // The names are indexed by the value of the event, so they must follow the order of
            // ApplicationEvent.
            fmt::print(stderr, "{} ",
                       std::array{"start", "suspend", "resume", "exit"}[static_cast<std::size_t>(event)]);
            // Hiding the window brings Suspend, showing it again brings Resume, and only then is
            // `end` called, so the desktop has been through the whole round before it is told to
            // end.
            if (event == ApplicationEvent::Suspend) SDL_ShowWindow(window);
            if (event == ApplicationEvent::Resume) end();
        });
        desktop->run();
        std::fputs("unfinished", stdout);
        desktop.reset();
        const FileSystem files({.documents = data.path()});
        fmt::print(stderr, "log: {}", files.read("taffyton.log", Directory::Documents));
    }
    std::fflush(stdout);
    // After dup2 the temporary file and standard output share one position, which stands behind
    // what was written, so reading has to start with a rewind.
    std::rewind(output);
    std::array<char, 64> shown{};
    const std::size_t length = std::fread(shown.data(), 1, shown.size() - 1, output);
    fmt::print(stderr, "output: [{}]", std::string_view(shown.data(), length));
    std::_Exit(0);
}

TEST(DesktopDeathTest, SurvivesErrorsSuspendsAndDeliversExitHoweverItIsEnded) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // threads already running in the parent cannot disturb it. The child runs this test from its
    // beginning up to the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::function<void()>> ends{
        [] { ::kill(::getpid(), SIGINT); },
        [] { ::kill(::getpid(), SIGTERM); },
        [] {
            SDL_Event quit{.type = SDL_QUIT};
            SDL_PushEvent(&quit);
        },
        // The window's own close, without the quit that SDL may or may not add to it.
        [] {
            SDL_Event close{.window = {.type = SDL_WINDOWEVENT,
                                       .windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()),
                                       .event = SDL_WINDOWEVENT_CLOSE}};
            SDL_PushEvent(&close);
        },
    };
    for (const auto& end : ends) {
        // The error comes after "start" and before "suspend", so the exception did not end the
        // run. In the log, the printed text and the error may stand in either order.
        EXPECT_EXIT(runDesktop(end, false), testing::ExitedWithCode(0),
                    "start .*oops\nsuspend resume exit log: .*(printed.*oops|oops.*printed).*unfinished\n"
                    "output: \\[\\]$");
    }
}

TEST(DesktopDeathTest, ShowsWhatItPrintsOnlyWhenAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With showOutput the text goes to both places: the log still holds it, and standard output
    // gets the same bytes, with no line end after the last.
    EXPECT_EXIT(runDesktop([] { ::kill(::getpid(), SIGTERM); }, true), testing::ExitedWithCode(0),
                "log: .*printed.*unfinished\noutput: \\[printed\nunfinished\\]$");
}

/// Runs a desktop that listens for links while one client sends a byte every 150 ms and five never finish,
/// and that a signal ends as soon as a real link comes. It tells on standard error what arrived and how soon
/// after the signal it ended.
[[noreturn]] void runDesktopWithClients() {
    ::alarm(30);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    const support::TempDirectory data;
    std::optional<Desktop> desktop(
        std::in_place,
        DesktopConfig{
            .id = "taffyton", .dataDirectory = data.path(), .size = {96, 64}, .linkScheme = "taffyton"});
    const auto connect = [&] {
        FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        const std::string path = (data.path() / ".links").string();
        std::memcpy(static_cast<char*>(address.sun_path), path.c_str(), path.size() + 1);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes it so
        ::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        return client;
    };
    std::vector<FileDescriptor> halfOpen;
    for (int i = 0; i < 5; ++i) halfOpen.push_back(connect());
    std::atomic<bool> ended = false;
    std::jthread slow([&] {
        const FileDescriptor client = connect();
        while (!ended) {
            ::send(client.get(), "t", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(150ms);
        }
    });
    // The real link is sent once the desktop runs, with the clients hanging on.
    std::atomic<bool> running = false;
    std::jthread sender([&] {
        running.wait(false);
        LinkChannel::send(data.path(), "taffyton://real");
    });
    // Runs from the desktop's own loop, so the sender is released only once that loop is going.
    // Its wait returns at once if the flag is set already, so the order of the threads does not
    // matter.
    const Timer started = desktop->engine().timers.after(0, [&] {
        running = true;
        running.notify_all();
    });
    std::chrono::steady_clock::time_point signalled{};
    const Handle opened = desktop->engine().onOpened.listen([&](std::string_view link) {
        if (link.empty()) return;
        fmt::print(stderr, "opened {}\n", link);
        signalled = std::chrono::steady_clock::now();
        ::kill(::getpid(), SIGTERM);
    });
    desktop->run();
    // Measured from the signal to the return of run() while the clients still hang on, as they are
    // told to stop only afterwards. A long wait for one of them would show as late.
    const auto after = std::chrono::steady_clock::now() - signalled;
    ended = true;
    fmt::print(stderr, "{}", after < 1s ? "ended within a second" : "ended late");
    std::_Exit(0);
}

/// The libraries that the start does not need, each loaded by the first use of what needs it.
constexpr std::array kLoadedOnUse{"libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libopenal.so.1",
                                  "libvorbisfile.so.3",     "libcurl.so.4",         "libsecret-1.so.0"};

/// Makes a desktop, and tells on standard error which of those libraries each step loads: the start, and then
/// each use in turn.
[[noreturn]] void startDesktopAndUseEachLibrary() {
    ::alarm(30);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    std::vector<std::string_view> loaded;
    // RTLD_NOLOAD gives a handle only for a library that is in the process already, so asking does
    // not load it. Each is told at the first step that finds it, in the order of kLoadedOnUse and
    // not of loading, which is why libcurl stands before libsecret although the credentials are
    // read first.
    const auto tellLoaded = [&](std::string_view when) {
        fmt::print(stderr, "{}:", when);
        for (const std::string_view library : kLoadedOnUse) {
            if (std::ranges::find(loaded, library) != loaded.end() ||
                !dlopen(library.data(), RTLD_LAZY | RTLD_NOLOAD))
                continue;
            loaded.push_back(library);
            fmt::print(stderr, " {}", library);
        }
        fmt::print(stderr, "\n");
    };
    const support::TempDirectory data;
    Desktop desktop(DesktopConfig{.id = "taffyton", .dataDirectory = data.path(), .size = {96, 64}});
    Engine& engine = desktop.engine();
    tellLoaded("started");
    // PNG is written and read without any of the listed libraries; SDL2_image comes in only with
    // the GIF further on.
    Bitmap({3, 2}, {1, 2, 3, 4}).save(data.path() / "picture.png");
    std::ignore = Bitmap::load(data.path() / "picture.png");
    tellLoaded("pictures saved and read");
    std::ignore = engine.display.fonts().measure({.text = "Taffyton", .font = "Default", .fontSize = 12});
    tellLoaded("text measured");
    std::ignore = engine.audio.output();
    tellLoaded("sound opened");
    data.write("beep.ogg", support::oggTone(100));
    std::ignore = VorbisFile::open(data.path() / "beep.ogg");
    tellLoaded("sound decoded");
    data.write("picture.gif", "GIF89a and no more");
    // The file breaks off after its signature, so reading it fails, but the library has been
    // loaded for the attempt.
    EXPECT_THROW(std::ignore = Bitmap::load(data.path() / "picture.gif"), std::runtime_error);
    tellLoaded("another picture read");
    // The session bus address set above leads nowhere, so no secret service is reached. What is
    // read does not matter, only that the library is loaded for it.
    std::ignore = engine.plugins.find<CredentialStore>()->read("microblog");
    const Handle request = engine.http.request({.url = "http://127.0.0.1:9/"}, {});
    tellLoaded("online");
    std::_Exit(0);
}

TEST(DesktopDeathTest, LoadsTheLibrariesThatTheStartDoesNotNeedOnlyOnceUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startDesktopAndUseEachLibrary(), testing::ExitedWithCode(0),
                "^started:\n"
                "pictures saved and read:\n"
                "text measured: libSDL2_ttf-2.0.so.0\n"
                "sound opened: libopenal.so.1\n"
                "sound decoded: libvorbisfile.so.3\n"
                "another picture read: libSDL2_image-2.0.so.0\n"
                "online: libcurl.so.4 libsecret-1.so.0\n$");
}

/// Tells on standard error what each use says when the library that it needs cannot be loaded.
[[noreturn]] void useEachLibraryWhileItCannotBeLoaded() {
    ::alarm(30);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    const support::TempDirectory data;
    Desktop desktop(DesktopConfig{.id = "taffyton", .dataDirectory = data.path(), .size = {96, 64}});
    Engine& engine = desktop.engine();
    // A failure may be thrown to the caller, logged by the engine or given to a Faults; all three
    // ways end on standard error here, so that the test can match them as one text.
    const Handle errors =
        engine.onErrorLogged.listen([](std::string_view error) { fmt::print(stderr, "{}\n", error); });
    const auto tell = [](const auto& use) {
        try {
            use();
        } catch (const std::runtime_error& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
    };
    tell([&] { std::ignore = engine.display.fonts().measure({.text = "Taffyton", .fontSize = 12}); });
    data.write("picture.gif", "GIF89a and no more");
    tell([&] { std::ignore = Bitmap::load(data.path() / "picture.gif"); });
    const FileSystem files({.resources = data.path()});
    Faults faults([](const UnhandledError& error) { fmt::print(stderr, "{}\n", error.message); });
    Audio audio(files, faults, AudioOutput::Loopback);
    data.write("beep.ogg", support::oggTone(100));
    // Each library that sounds need is reported once, however many sounds then fail.
    for (int i = 0; i < 2; ++i)
        fmt::print(stderr, "sound {}\n", audio.loadSound("beep.ogg") ? "loaded" : "missing");
    // Asking for the output is what first needs OpenAL. The argument is evaluated before anything
    // is printed, so the message about the library comes before "output silent".
    fmt::print(stderr, "output {}\n", audio.output() == AudioOutput::Silent ? "silent" : "open");
    std::_Exit(0);
}

TEST(DesktopDeathTest, SaysWhichLibraryCannotBeLoadedWhenAUseNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The loader takes these first and finds that they are no libraries.
    const support::TempDirectory broken;
    for (const std::string_view library : kLoadedOnUse) broken.write(library, "");
    // The loader reads LD_LIBRARY_PATH when a program starts, so it has to be set here in the
    // parent, for the child that the threadsafe style starts. Setting it in the child would come
    // too late.
    const char* searched = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = searched ? searched : "";
    ::setenv("LD_LIBRARY_PATH", broken.path().c_str(), 1);
    const auto cannotLoad = [](std::string_view library) {
        return fmt::format("'{0}' cannot be loaded: [^\n]*{0}: file too short\n", library);
    };
    EXPECT_EXIT(useEachLibraryWhileItCannotBeLoaded(), testing::ExitedWithCode(0),
                "^Cannot start the font system: " + cannotLoad("libSDL2_ttf-2.0.so.0") +
                    "Cannot read [^\n]*picture.gif: " + cannotLoad("libSDL2_image-2.0.so.0") +
                    "Sounds cannot be played: " + cannotLoad("libvorbisfile.so.3") +
                    "sound missing\nsound missing\n"
                    "Sounds cannot be played: " +
                    cannotLoad("libopenal.so.1") + "output silent\n$");
    // Put back, or removed if it was not set, so that programs started by later tests find the
    // usual libraries.
    if (searched) {
        ::setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    } else {
        ::unsetenv("LD_LIBRARY_PATH");
    }
}

/// Makes a desktop whose launch pictures are `pictures`, and tells on standard error whether it showed one
/// and for which window sizes it asked for them.
[[noreturn]] void startDesktopWithLaunchPictures(const std::vector<std::string>& pictures) {
    ::alarm(30);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    const support::TempDirectory data;
    std::string asked;
    Desktop desktop(DesktopConfig{.id = "taffyton",
                                  .dataDirectory = data.path(),
                                  .size = {96, 64},
                                  .launchPictures = [&](PixelSize window) {
                                      // Notes each call, so the test sees how often the pictures
                                      // are asked for and with what size. The callback refers to
                                      // `asked` and `pictures`, which therefore have to outlive
                                      // the desktop.
                                      asked += fmt::format(" {}x{}", window.width, window.height);
                                      return pictures;
                                  }});
    fmt::print(stderr, "shown: {}, asked:{}\n", desktop.showedLaunchPicture(), asked);
    std::_Exit(0);
}

TEST(DesktopDeathTest, ShowsTheFirstLaunchPictureThatExists) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first name is passed over and the second is found, so a picture is shown and the
    // callback is asked twice; in the case below, where none is found, it is asked once.
    EXPECT_EXIT(startDesktopWithLaunchPictures({"Missing.png", "Default-Landscape@2x~ipad.png"}),
                testing::ExitedWithCode(0), "shown: true, asked: 96x64 96x64\n");
    EXPECT_EXIT(startDesktopWithLaunchPictures({"Missing.png"}), testing::ExitedWithCode(0),
                "shown: false, asked: 96x64\n");
}

TEST(DesktopDeathTest, TakesALinkAndEndsOnASignalWhileClientsHangOnItsSocket) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runDesktopWithClients(), testing::ExitedWithCode(0),
                "opened taffyton://real\nended within a second");
}

TEST(DesktopDeathTest, SaysWhyItCannotTakeLinksAndGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        const support::TempDirectory data;
        // Has to come before the desktop is made, since the channel judges who can write to the
        // folder when it is opened.
        std::filesystem::permissions(data.path(), std::filesystem::perms::all);
        Desktop desktop(DesktopConfig{
            .id = "taffyton", .dataDirectory = data.path(), .size = {96, 64}, .linkScheme = "taffyton"});
        // This signal is what ends the desktop, so exit code 0 shows that it ran on without
        // receiving links.
        const Timer end = desktop.engine().timers.after(100, [] { ::kill(::getpid(), SIGTERM); });
        desktop.run();
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "links from other starts cannot be received: other users can write to '[^']*'\n");
}

TEST(DesktopDeathTest, HoldsItsDataFolderOnceForItsLockAndItsFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        const support::TempDirectory root;
        const auto data = root.path() / "data";
        Desktop desktop(DesktopConfig{.id = "taffyton", .dataDirectory = data, .size = {96, 64}});
        std::filesystem::remove_all(data);
        // Made again by the desktop's file system, the folder is known to the lock only because
        // both hold the same DocumentsFolder. With one each, the lock would meet a folder that it
        // had not made, which it answers with Foreign.
        desktop.engine().files.write("park", Directory::Documents, "rides");  // which makes it again
        fmt::print(stderr, "restored: {}\n", desktop.keepDataDirectory() == DirectoryLock::Check::Restored);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "restored: true\n");
}

}  // namespace
}  // namespace engine
