// Saves the largest park, with all that the shop sells, into a documents directory that the game can then be
// launched on, as `taffyton-first-frame --data-dir DIR` does.
//
//     taffyton-save-full-park DIR

#include <cstdio>
#include <ctime>
#include <exception>
#include <string_view>

#include "FullParkSetup.hpp"

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: taffyton-save-full-park DIR\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A folder's name that begins with a dash is an option mistyped, never a place to save a park in.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // On the real clock, as the game that is launched on it next will be.
        playtest::Driver driver(
            {.dataDirectory = argv[1], .time = static_cast<double>(std::time(nullptr)), .durable = true});
        bench::saveAFullPark(driver);
        // What was saved is what the next start shows.
        driver.restart();
        bench::waitForPark(driver);
        driver.wait(1000);
        driver.quit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "taffyton-save-full-park: %s\n", error.what());
        return 1;
    }
    return 0;
}
