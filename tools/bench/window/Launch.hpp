#pragma once

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

/// What both window programs measure: the time from their launch, and their resident memory.
namespace launch {

/// On the realtime clock, in ms.
inline double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The launch, as `--since` gives it in ns on the realtime clock (as `date +%s%N` writes it), for the time
/// that the program takes to be loaded; else the start of `main`.
inline double launchMs(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--since") return std::strtod(argv[i + 1], nullptr) / 1e6;
    }
    return nowMs();
}

/// A line of /proc/self/status, such as "VmRSS", in MiB.
inline double statusMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
        }
    }
    return 0;
}

/// The processor time that all the threads of the process have spent, in ms: what a busy machine does not
/// stretch.
inline double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// The share of a core that the process spends while it shows its frames: from two seconds after the first
/// frame, when the launch's own work is over, to the last.
class CoreShare {
public:
    /// At the end of each frame, with the time at the first.
    void frame(double nowMs, double firstFrameMs) {
        if (!since_ && nowMs - firstFrameMs >= kSettleMs) since_ = {nowMs, processorMs()};
        if (since_) last_ = {nowMs, processorMs()};
    }
    /// Nothing before the frames have settled.
    [[nodiscard]] double share() const {
        if (!since_ || last_.wallMs <= since_->wallMs) return 0;
        return (last_.processorMs - since_->processorMs) / (last_.wallMs - since_->wallMs);
    }

private:
    static constexpr double kSettleMs = 2000;
    struct Moment {
        double wallMs = 0;
        double processorMs = 0;
    };
    std::optional<Moment> since_;
    Moment last_;
};

/// Where the time to the first frame went, each from the launch, in ms: to the start of `main` (the program
/// and its libraries loaded), to the window with its GL context (in the game, with its engine too), and to
/// the start of the first frame (in the game, once it is constructed).
struct Phases {
    double mainMs = 0;
    double windowMs = 0;
    double startedMs = 0;
    /// When the window first showed a picture: a launch picture, or else the first frame.
    double shownMs = 0;
};

inline void report(const Phases& phases, double firstFrameMs, double worstFrameMs, const CoreShare& share) {
    std::printf(R"({"firstFrameMs": %.1f, "processorMs": %.1f, "coreShare": %.3f, "worstFrameMs": %.1f, )"
                R"("residentMiB": %.1f, "peakResidentMiB": %.1f, "mainMs": %.1f, "windowMs": %.1f, )"
                R"("startedMs": %.1f, "shownMs": %.1f})"
                "\n",
                firstFrameMs, processorMs(), share.share(), worstFrameMs, statusMiB("VmRSS"),
                statusMiB("VmHWM"), phases.mainMs, phases.windowMs, phases.startedMs,
                phases.shownMs != 0 ? phases.shownMs : firstFrameMs);
    std::fflush(stdout);
}

}  // namespace launch
