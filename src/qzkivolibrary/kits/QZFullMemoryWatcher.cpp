/*
 * Walks the display tree and its object listeners depth first and remembers each object with a
 * path to it. Three records work together: seen_ lasts across walks, new_ collects what a walk
 * adds to seen_, and visited_ stops a single walk from going round in cycles. Objects are held
 * weakly, so watching them does not keep them alive.
 */
#include "qzkivolibrary/kits/QZFullMemoryWatcher.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZObjectListeners.hpp"

namespace qz {
void QZFullMemoryWatcher::viewNewObjects(const engine::Object& thing, std::string_view scope) {
    visited_.clear();
    walk(thing, std::string(scope));
    visited_.clear();
}

void QZFullMemoryWatcher::walk(const engine::Object& thing, const std::string& scope) {
    auto found = seen_.find(&thing);
    // An address that a freed object had is a new object.
    if (found != seen_.end() && found->second.object.expired()) {
        // The stale entry has to go first, because emplace leaves an existing key untouched.
        seen_.erase(found);
        found = seen_.end();
    }
    if (found == seen_.end()) {
        new_.push_back(thing.weak_from_this());
        seen_.emplace(&thing, Seen{thing.weak_from_this(), scope});
    } else if (scope.size() < found->second.path.size()) {
        found->second.path = scope;
    }
    // Tested after the path update, so a second, shorter route within the same walk still improves
    // the path of this object.
    if (!visited_.insert(&thing).second) return;

    const auto* node = dynamic_cast<const engine::Node*>(&thing);
    if (!node) return;
    if (const engine::Group* group = node->asGroup()) {
        // A copy: nothing here changes the list, but a child may be freed only once the walk is over.
        const auto children = group->children();
        // Children count from 1, so the first child of "stage" has the path "stage.child{1}/".
        for (std::size_t i = 0; i < children.size(); ++i) {
            walk(*children[i], fmt::format("{}.child{{{}}}/", scope, i + 1));
        }
    }
    // Only a listener that is an object can be followed further.
    std::string_view previous;
    // Numbers the listeners within a run of the same event: touch, touch, key gives 1, 2, 1.
    std::size_t number = 0;
    for (const auto& [event, handler] : listeners_.objectListeners(*node)) {
        number = event == previous ? number + 1 : 1;
        previous = event;
        walk(*handler, fmt::format("{}.listeners{{\"{}\"}}{{{}}}/", scope, event, number));
    }
}

std::string QZFullMemoryWatcher::seenPath(const engine::Object& object) const {
    const auto found = seen_.find(&object);
    return found == seen_.end() || found->second.object.expired() ? std::string() : found->second.path;
}

// The returned pointers are owning, so the objects stay alive for as long as the caller keeps the
// list.
std::vector<std::shared_ptr<const engine::Object>> QZFullMemoryWatcher::newObjects() const {
    std::vector<std::shared_ptr<const engine::Object>> alive;
    for (const auto& object : new_) {
        if (auto held = object.lock()) alive.push_back(std::move(held));
    }
    return alive;
}

std::string QZFullMemoryWatcher::describe(const engine::Object& object) {
    const auto* node = dynamic_cast<const engine::Node*>(&object);
    const std::string_view kind = !node             ? "object"
                                  : node->asGroup() ? "group"
                                  : node->isText()  ? "text"
                                                    : "node";
    return fmt::format("{}: {}", kind, fmt::ptr(&object));
}

void QZFullMemoryWatcher::registerKeyboardListener() {
    keys_ = engine_.input.onKey.listen([this](const engine::KeyEvent& event) {
        return onKey(event.keyName, event.phase == engine::KeyPhase::Up);
    });
}

bool QZFullMemoryWatcher::onKey(std::string_view key, bool released) {
    if (!released) {
        // firstWalk_ is left as it is, so after an earlier walk the next one prints everything it
        // reaches.
        if (key == kForgetKey) cleanSeenObjects();
        return false;
    }
    if (key != kWalkKey) return false;
    print("NEW OBJECTS:");
    // The walk only appends to new_, so the results of the previous one must be dropped first.
    new_.clear();
    viewNewObjects(engine_.display.stage(), kRootScope);
    // The first walk only records what there is.
    if (std::exchange(firstWalk_, false)) return true;
    for (const auto& object : newObjects()) print("{}    {}", describe(*object), seenPath(*object));
    return true;
}

}  // namespace qz
