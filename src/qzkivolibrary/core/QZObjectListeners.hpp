#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/base/Object.hpp"
#include "engine/display/Touch.hpp"

namespace engine {
class Node;
}  // namespace engine

namespace qz {

/// A listener that is an object: it handles each of a node's events by the method of the event's name, and
/// is held weakly.
class NodeEventHandler : public virtual engine::Object {
public:
    virtual bool touch(const engine::TouchEvent& /*event*/) { return false; }
    virtual bool tap(const engine::TapEvent& /*event*/) { return false; }
    virtual void removed() {}
};

/// Names a listener that is a function, while it runs: the `id()` of the handle that ends it.
using ListenerId = const void*;
/// A listener of a node's event: a function, by its id, or an object, which is the same listener as any other
/// pointer that shares its ownership.
using NodeListener = std::variant<ListenerId, std::shared_ptr<const void>>;

/// Ends the listener when dropped, and names it.
using NodeListenerHandle = engine::Handle;

/// Adds listeners to the events of nodes by the event's name, "touch", "tap" or "removed", and answers which
/// listeners each event has, functions and objects apart, in the order they were added. It looks at the
/// node's own lists, so it sees every listener, whoever added it; it keeps nothing itself.
class QZObjectListeners {
public:
    using Function = std::variant<std::function<bool(const engine::TouchEvent&)>,
                                  std::function<bool(const engine::TapEvent&)>, std::function<void()>>;

    /// Throws for a name that the node has no event for, or a function of another event's kind.
    NodeListenerHandle addEventListener(engine::Node& object, std::string_view eventName, Function listener);
    NodeListenerHandle addEventListener(engine::Node& object, std::string_view eventName,
                                        const std::shared_ptr<NodeEventHandler>& listener);

    /// Whether the event has a listener of either kind. A name that the node has no event for has none.
    [[nodiscard]] bool hasListenerForEvent(const engine::Node& object, std::string_view eventName) const;
    /// Whether `listener` listens to the event: among the functions or among the objects, as it is one or the
    /// other.
    [[nodiscard]] bool isListenerOnObject(const engine::Node& object, std::string_view eventName,
                                          const NodeListener& listener) const;
    /// The functions and then the objects that listen to the event, each in the order they were added.
    [[nodiscard]] std::vector<NodeListener> getListenersForEvent(const engine::Node& object,
                                                                 std::string_view eventName) const;
    /// The objects that listen to the node's events that are still there, by event name, oldest first.
    [[nodiscard]] std::vector<std::pair<std::string, std::shared_ptr<const engine::Object>>> objectListeners(
        const engine::Node& object) const;

    static constexpr std::string_view kTouch = "touch";
    static constexpr std::string_view kTap = "tap";
    static constexpr std::string_view kRemoved = "removed";
};

}  // namespace qz
