// The game in its window, as the player starts it, measured as the bare window is: the time from launch to
// the first picture in the window (its launch picture) and to the end of its first frame, the longest time
// between two frames after it, and its memory. It ends after the first frame, or once it has run for the
// seconds that `--stay` gives.
//
//     taffyton-first-frame --data-dir DIR [--since NS] [--stay SECONDS] [--full-redraw]

#include <algorithm>
#include <optional>
#include <string_view>

#include "Launch.hpp"
#include "engine/desktop/Desktop.hpp"
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"
#include "taffyton/Game.hpp"

int main(int argc, char** argv) {
    const double launched = launch::launchMs(argc, argv);
    launch::Phases phases{.mainMs = launch::nowMs() - launched};
    // The report goes to standard output, which the desktop otherwise keeps for its log.
    engine::DesktopConfig config{.id = "taffyton", .title = "Taffyton", .showOutput = true};
    config.launchPictures = [](engine::PixelSize window) { return qz::launchPicturesFor({}, {}, window); };
    double stayMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--full-redraw") config.redraw = engine::Redraw::Full;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--data-dir") config.dataDirectory = argv[i + 1];
        if (option == "--stay") stayMs = std::strtod(argv[i + 1], nullptr) * 1000;
    }

    engine::Desktop host(config);
    phases.windowMs = launch::nowMs() - launched;
    if (host.showedLaunchPicture()) phases.shownMs = phases.windowMs;
    engine::Engine& engine = host.engine();
    std::optional<double> firstStep;
    double lastStep = 0;
    double worstFrame = 0;
    launch::CoreShare share;
    // Once the exit is asked for, the frame under way is still drawn, and the exit is delivered after it.
    const engine::Handle stepping = engine.onEnterFrame.listen([&](double) {
        const double now = launch::nowMs();
        if (firstStep) worstFrame = std::max(worstFrame, now - lastStep);
        if (!firstStep) firstStep = now;
        lastStep = now;
        share.frame(now, *firstStep);
        if (now - *firstStep >= stayMs) engine.requestExit();
    });
    double firstFrame = 0;
    const engine::Handle exiting = engine.onApplication.listen([&](engine::ApplicationEvent event) {
        if (event != engine::ApplicationEvent::Exit) return;
        if (stayMs == 0) firstFrame = launch::nowMs() - launched;
        launch::report(phases, firstFrame, worstFrame, share);
    });
    taffyton::Game game(engine, {});
    phases.startedMs = launch::nowMs() - launched;
    host.run();
    return 0;
}
