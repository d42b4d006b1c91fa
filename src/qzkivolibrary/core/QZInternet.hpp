#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace qz {

struct Platform;

/// Probes the network once, and runs callbacks according to the answer. Also shows web pop-ups.
class QZInternet {
public:
    /// `probeUrl` is an address that can always be reached. The first answer stands for good.
    QZInternet(engine::Engine& engine, const Platform& platform, std::string probeUrl);

    /// Nothing until the probe has answered.
    [[nodiscard]] std::optional<bool> internet() const { return internet_; }

    /// Calls one of the two and yields `internet()`. Before the probe has answered the pair waits; waiting
    /// pairs run newest first.
    std::optional<bool> executeIfInternet(std::function<void()> yes, std::function<void()> no = {});

    /// Replaces any pop-up that shows. The simulator draws a plain rectangle in its place.
    void showWebPopup(const engine::Box& frame, std::string url);
    void cancelWebPopup();

private:
    void onProbeAnswer(bool online);

    engine::Engine& engine_;
    const Platform& platform_;
    std::optional<bool> internet_;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> waiting_;
    std::weak_ptr<engine::Node> popup_;
    engine::Handle probe_;
};

}  // namespace qz
