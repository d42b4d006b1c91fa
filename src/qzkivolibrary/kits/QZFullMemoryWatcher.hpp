#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace qz {

class QZObjectListeners;

/// For developers hunting what piles up: walks everything that the display list holds, from a node down
/// through its children and the objects that listen to its events, and on a key prints what appeared since
/// the previous walk, each with the shortest path by which the walk reached it. Meant for a paused game.
class QZFullMemoryWatcher {
public:
    static constexpr std::string_view kRootScope = "stage";
    static constexpr std::string_view kWalkKey = "g";
    static constexpr std::string_view kForgetKey = "h";

    /// The object listeners that `listeners` added are walked too.
    QZFullMemoryWatcher(engine::Engine& engine, const QZObjectListeners& listeners)
        : engine_(engine), listeners_(listeners) {}

    /// Records what is reachable from `thing`, reached by the path `scope`.
    void viewNewObjects(const engine::Object& thing, std::string_view scope);
    /// Forgets what was seen, so that the next walk counts everything as new.
    void cleanSeenObjects() { seen_.clear(); }
    /// Releasing "g" walks from the stage and prints what is new; pressing "h" forgets what was seen.
    void registerKeyboardListener();

    /// The path by which an object was first reached or, if shorter, later; empty for one not seen.
    [[nodiscard]] std::string seenPath(const engine::Object& object) const;
    /// The objects first seen during the latest walk, in the order they were reached, that are still alive.
    [[nodiscard]] std::vector<std::shared_ptr<const engine::Object>> newObjects() const;

    /// How an object is printed: its kind and its address.
    [[nodiscard]] static std::string describe(const engine::Object& object);

private:
    struct Seen {
        std::weak_ptr<const engine::Object> object;
        std::string path;
    };

    void walk(const engine::Object& thing, const std::string& scope);
    bool onKey(std::string_view key, bool released);

    engine::Engine& engine_;
    const QZObjectListeners& listeners_;
    std::unordered_map<const engine::Object*, Seen> seen_;
    std::vector<std::weak_ptr<const engine::Object>> new_;
    std::unordered_set<const engine::Object*> visited_;
    bool firstWalk_ = true;
    engine::Handle keys_;
};

}  // namespace qz
