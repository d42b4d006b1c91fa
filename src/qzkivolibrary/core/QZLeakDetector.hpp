#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Object.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace qz {

struct CoreContext;

/// For developers hunting leaks: it holds chosen objects weakly and, every so often, prints those that are
/// still alive, so that a report lists only what something else still holds.
class QZLeakDetector final : public virtual engine::Object, public TimerControls {
public:
    static constexpr std::string_view kTimer = "kLeakDetector";

    struct Config {
        double delay = 500;  ///< ms between reports
        /// Prints one object that is still alive; its address by default.
        std::function<void(const engine::Object&)> print{};
    };

    explicit QZLeakDetector(const CoreContext& core);

    /// Does nothing while started.
    void start(Config config);
    void start() { start(Config{}); }
    void stop();
    [[nodiscard]] bool isStarted() const { return started_; }

    void track(const std::shared_ptr<const engine::Object>& object);
    void untrack(const engine::Object& object);
    void untrackAll() { tracker_.clear(); }

private:
    void report();

    const CoreContext& core_;
    Config config_;
    bool started_ = false;
    std::vector<std::weak_ptr<const engine::Object>> tracker_;
};

}  // namespace qz
