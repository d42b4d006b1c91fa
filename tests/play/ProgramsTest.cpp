/*
 * Starts the built programs through a shell, as a user would, and checks their exit status and the
 * lines they print. Each test writes its input into a temporary directory, runs a command there
 * and compares the collected outcome, so relative paths in a command refer to that directory.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/desktop/DirectoryLock.hpp"
#include "engine/render/Bitmap.hpp"
#include "support/TempDirectory.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Runs the built programs, with no display, in a directory of their own.
struct ProgramsTest : testing::Test {
    // The status stays -1 when the shell did not exit normally, which matches no status that the
    // tests expect.
    struct Outcome {
        int status = -1;
        std::vector<std::string> lines;
    };

    Outcome run(const std::string& command) const {
        // The programs are looked for beside the running test binary, and that directory goes
        // first on PATH so that an installed copy is not picked up instead.
        const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        // The display variables are cleared before the command, so a case can still set one for
        // itself, as the one with the dummy driver does.
        const std::string script = fmt::format(
            "unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; cd '{0}'; export PATH='{1}':$PATH "
            "XDG_RUNTIME_DIR='{0}'; {2}",
            folder.path().string(), programs.string(), command);
        // The pipe carries standard output only; a caller who wants the complaints too adds 2>&1.
        FILE* pipe = ::popen(script.c_str(), "r");
        Outcome outcome;
        std::string line;
        // An int, since a char could not tell EOF from a byte of 255.
        for (int c = 0; (c = std::fgetc(pipe)) != EOF;) {
            if (c == '\n') {
                outcome.lines.push_back(std::exchange(line, {}));
            } else {
                line += static_cast<char>(c);
            }
        }
        if (const int status = ::pclose(pipe); WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        return outcome;
    }

    support::TempDirectory folder;
};

TEST_F(ProgramsTest, BadInputGetsOneClearLineAndAFailingStatus) {
    folder.write("list.json", "[]");
    folder.write("typo.json", R"({"Gameplay": {"minimumFractionForProductionColection": 0.5}})");
    engine::DocumentsFolder taken(folder.path() / "taken");
    // Held by the test's own process until the test ends, so the programs find the directory
    // taken.
    const engine::DirectoryLock lock(taken);
    // Each command is put between single quotes for sh -c, so it must not contain any itself.
    const std::pair<const char*, const char*> cases[] = {
        {"taffyton --frobnicate", "--frobnicate"},
        {"taffyton --size 960", "WIDTHxHEIGHT"},
        {"taffyton --size 0x640", "WIDTHxHEIGHT"},
        {"taffyton --device toaster", "toaster"},
        {"taffyton --data-dir list.json/park", "cannot write to the data directory"},
        {"taffyton --data-dir taken", "already running"},
        {"env -u XDG_RUNTIME_DIR taffyton --data-dir park", "no display"},
        {"SDL_VIDEODRIVER= taffyton --data-dir park", "no display"},
        {"SDL_VIDEODRIVER=dummy taffyton --data-dir park", "OpenGL"},
        {"mkdir bin; cp \"$(command -v taffyton)\" bin; bin/taffyton --data-dir park",
         "resources are missing"},
        {"taffyton-playtest", "--data-dir"},
        {"taffyton-playtest --data-dir taken", "already running"},
        {"taffyton-playtest --data-dir park --tuning list.json", "not a JSON object"},
        {"taffyton-playtest --data-dir park --tuning typo.json",
         "'Gameplay.minimumFractionForProductionColection', which nothing in the game reads"},
        {"taffyton-playtest --data-dir park no-script", "cannot read 'no-script'"},
    };
    for (const auto& [command, complaint] : cases) {
        // A start that should end at once and runs on instead fails rather than holds the suite up.
        const Outcome outcome = run(fmt::format("timeout 60 sh -c '{}' 2>&1 </dev/null", command));
        // A timeout ends with 124 and a crash under the shell with 128 or more, so neither passes
        // for a refusal.
        EXPECT_THAT(outcome.status, testing::AnyOf(1, 2)) << command;
        EXPECT_THAT(outcome.lines, ElementsAre(HasSubstr(complaint))) << command;
    }
}

TEST_F(ProgramsTest, ThePlaytestsOutputHoldsOnlyItsAnswers) {
    folder.write("script", "wait 1000\nscreenshot the park.png\nstate\n");
    const Outcome outcome =
        run("taffyton-playtest --data-dir park --time 5000 --size 300x200 --device ipad script");
    EXPECT_EQ(outcome.status, 0);
    ASSERT_THAT(outcome.lines,
                ElementsAre(R"({"ok":true})", R"({"ok":true})", testing::StartsWith(R"({"ok":true,)")));
    // The clock starts at 5000 seconds and the script waits 1000 milliseconds: 5000 + 1 = 5001.
    EXPECT_EQ(nlohmann::json::parse(outcome.lines[2])["time"], 5001);
    // The explicit size wins over that of the device, and the file name keeps its spaces.
    EXPECT_EQ(engine::Bitmap::measure(folder.path() / "the park.png"), (engine::PixelSize{300, 200}));
}

}  // namespace
