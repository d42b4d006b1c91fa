// Saves the largest park, with all that the shop sells, into a documents directory that the game can then be
// launched on, as `taffyton-first-frame --data-dir DIR` does.
//
//     taffyton-save-full-park DIR

#include <cstdio>
#include <ctime>
#include <exception>

#include "FullParkSetup.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: taffyton-save-full-park DIR\n", stderr);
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
