/*
 * Runs the playtest tool from the command line. Options and the files they name are checked first,
 * while standard output is still the real one; only then is the output reserved, the Driver built
 * and serve started on the script or standard input. Standard exceptions from any of these steps
 * end in main, as a message on standard error and a failing exit code.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/desktop/SizeOption.hpp"
#include "playtest/Driver.hpp"
#include "playtest/Protocol.hpp"

namespace {

std::ifstream openFile(const std::string& name) {
    std::ifstream file(name);
    // On Linux a directory can be opened as a stream and fails only when read, hence the separate
    // test.
    if (!file || std::filesystem::is_directory(name)) throw std::runtime_error("cannot read '" + name + "'");
    return file;
}

std::string readTuning(const std::string& name) {
    std::ifstream file = openFile(name);
    std::string text(std::istreambuf_iterator<char>(file), {});
    // With exceptions turned off, bad syntax gives a discarded value, which is no object either,
    // so one test covers both cases.
    if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
        throw std::runtime_error("--tuning: '" + name + "' is not a JSON object");
    }
    return text;
}

/// Keeps the real standard output for the answers. Whatever else is printed goes to standard error from now
/// on.
int reserveOutput() {
    // The copy must be made before dup2 replaces the descriptor, or the real output would be lost.
    const int answers = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // Line buffering lets stray prints appear as they happen, even when the output is not a
    // terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::signal(SIGPIPE, SIG_IGN);  // a reader that has left must not cost the game its exit
    return answers;
}

void run(int argc, char** argv) {
    playtest::Options options{.durable = true};
    std::string size = "960x640";
    std::string device = "linux";
    std::string tuning;
    std::string script;

    CLI::App command("Plays Taffyton with no window, from commands. See docs/playtest.md.",
                     "taffyton-playtest");
    command.add_option("--data-dir", options.dataDirectory, "The documents directory")->required();
    command.add_option("--seed", options.seed, "Seeds all chance");
    command.add_option("--time", options.time, "Where the wall clock starts, in seconds since the epoch");
    command.add_option("--size", size, "The screen in pixels, as WxH");
    command.add_option("--device", device, "The device to run as")
        ->check(CLI::IsMember(engine::DeviceInfo::presetNames()));
    command.add_option("--tuning", tuning, "A JSON file that is merged over the shipped tuning");
    command.add_option("--ads", options.game.adsUrl, "The ad document, such as ads/DebugNetworks.json");
    command.add_option("--store-page", options.game.storePage, "The store page that rating opens");
    bool fullRedraw = false;
    command.add_flag("--full-redraw", fullRedraw, "Draws every screenshot whole, not only what changed");
    command.add_option("SCRIPT", script, "A file of commands, in place of standard input");
    try {
        command.parse(argc, argv);
    } catch (const CLI::Success& help) {
        command.exit(help);
        return;
    }
    if (!std::isfinite(options.time)) throw std::invalid_argument("--time: expected a finite number");
    options.size = engine::parseSizeOption(size);
    if (fullRedraw) options.redraw = engine::Redraw::Full;
    // A device given on the command line has passed the IsMember check. The default must be a
    // preset name as well, or value() throws.
    options.device = engine::DeviceInfo::preset(device).value();
    if (!tuning.empty()) options.game.tuningOverride = readTuning(tuning);
    // Opened before the Driver is built, so a wrong name fails without starting the game.
    std::ifstream scriptFile = script.empty() ? std::ifstream() : openFile(script);

    const int answers = reserveOutput();
    playtest::Driver driver(options);
    // dprintf writes to the descriptor without stdio's buffer, so each answer is out before the
    // next command is read.
    playtest::serve(driver, script.empty() ? std::cin : scriptFile,
                    [answers](const std::string& line) { ::dprintf(answers, "%s\n", line.c_str()); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "taffyton-playtest: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
