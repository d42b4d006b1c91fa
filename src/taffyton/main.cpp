/*
 * Turns the command line into a desktop configuration and game options, then either hands over to
 * a copy already running or runs the game here. Option callbacks fill `desktop` and `options` by
 * reference during `parse`, so values that depend on them are set only after it. Errors in the
 * arguments end with status 2, and errors while starting or running with EXIT_FAILURE.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SizeOption.hpp"
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"
#include "taffyton/Game.hpp"

namespace {

constexpr int kUsageError = 2;

// Gives the status back so that a handler can print and return in one statement.
int fail(const std::string& message, int status) {
    std::fprintf(stderr, "taffyton: %s\n", message.c_str());
    return status;
}

}  // namespace

// Only a fault in declaring the options, or running out of memory, escapes.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    engine::DesktopConfig desktop{.id = "taffyton", .title = "Taffyton", .linkScheme = "taffyton"};
    taffyton::GameOptions options;

    CLI::App command("Taffyton: build and run a theme park made of candy.", "taffyton");
    command.set_version_flag("--version", "Taffyton " TAFFYTON_VERSION);
    // Returns the option, so that a caller can chain a check onto it as `--device` does.
    const auto textOption = [&](const char* name, const char* value, const char* help, auto take) {
        return command.add_option_function<std::string>(name, take, help)->type_name(value);
    };
    textOption("--data-dir", "DIR", "Keep the park here (default: $XDG_DATA_HOME/taffyton)",
               [&](const std::string& path) { desktop.dataDirectory = path; });
    textOption("--size", "WxH", "The size of the window (default: 960x640)",
               [&](const std::string& size) { desktop.size = engine::parseSizeOption(size); });
    command.add_flag("--fullscreen", desktop.fullscreen, "Fill the screen");
    // The membership check runs before this callback, so `value()` is reached only for a name that
    // is among the presets.
    textOption("--device", "NAME", "Run as the build for this device (default: linux)",
               [&](const std::string& name) { desktop.device = engine::DeviceInfo::preset(name).value(); })
        ->check(CLI::IsMember(engine::DeviceInfo::presetNames()));
    command.add_flag("--debug", options.debug,
                     "Run as a debug build: extra checks, warnings and error alerts");
    command
        .add_option("LINK", desktop.link,
                    "A taffyton:// link to open, in the copy already running if there is one")
        ->check(CLI::Validator(
            [](const std::string& link) {
                // For a CLI11 validator an empty string means accepted, and other text is the
                // error shown.
                return engine::LinkChannel::isLink(link, "taffyton") ? std::string() : "not a taffyton: link";
            },
            "", "LINK"));

    try {
        command.parse(argc, argv);
        desktop.showOutput = options.debug;
        // Set after parsing and with its own copy of the device, so it follows `--device`.
        desktop.launchPictures = [device = desktop.device](engine::PixelSize window) {
            return qz::launchPicturesFor(device, {}, window);
        };
    } catch (const CLI::Success& helpOrVersion) {
        // CLI::Success is itself a std::exception, so its handler has to come first; otherwise
        // `--help` would be reported as a usage error.
        return command.exit(helpOrVersion);
    } catch (const std::exception& error) {
        return fail(error.what() + std::string(" (see --help)"), kUsageError);
    }

    try {
        if (engine::Desktop::handOver(desktop)) return EXIT_SUCCESS;
        engine::Desktop host(desktop);
        options.keepDataFolder = [&host] { return host.keepDataDirectory(); };
        // Declared after `host`, whose engine it uses, so it is destroyed before it.
        taffyton::Game game(host.engine(), options);
        host.run();
    } catch (const std::exception& error) {
        return fail(error.what(), EXIT_FAILURE);
    }
    return EXIT_SUCCESS;
}
