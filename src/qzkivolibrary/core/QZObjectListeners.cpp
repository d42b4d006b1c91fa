/*
 * Maps an event name to one of a node's three typed events, to add a listener there or to report
 * who listens. Both ways of adding compare the name with the three constants and fail for any
 * other name. The queries all build on one lookup, listedOf, which copies ids and objects out of
 * the node, and for them an unknown name is an event without listeners. A listener without an
 * object counts as a function throughout.
 */
#include "qzkivolibrary/core/QZObjectListeners.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {
namespace {

/// Where an event's listeners are, in any of the shapes its lists come in.
struct Listed {
    ListenerId id;
    std::shared_ptr<const engine::Object> object;
};

std::vector<Listed> listedOf(const engine::Node& object, std::string_view eventName) {
    std::vector<Listed> found;
    const auto take = [&](const auto& event) {
        for (auto& listening : event.listeners())
            found.push_back({listening.id, std::move(listening.object)});
    };
    if (eventName == QZObjectListeners::kTouch) {
        take(object.onTouch);
    } else if (eventName == QZObjectListeners::kTap) {
        take(object.onTap);
    } else if (eventName == QZObjectListeners::kRemoved) {
        take(object.onRemoved);
    }
    return found;
}

}  // namespace

NodeListenerHandle QZObjectListeners::addEventListener(engine::Node& object, std::string_view eventName,
                                                       Function listener) {
    // The number handed in is the index of an alternative in Function, so the pairs below must
    // keep that variant's order: 0 touch, 1 tap, 2 removed. A touch function given for "tap" holds
    // index 0, get_if<1> yields null, and the call fails before anything is added to the node.
    const auto take = [&]<std::size_t kind>(std::integral_constant<std::size_t, kind>) {
        auto* call = std::get_if<kind>(&listener);
        if (!call) fail("QZObjectListeners : a listener of another kind for the event {}", eventName);
        return std::move(*call);
    };
    if (eventName == kTouch) return object.onTouch.listen(take(std::integral_constant<std::size_t, 0>{}));
    if (eventName == kTap) return object.onTap.listen(take(std::integral_constant<std::size_t, 1>{}));
    if (eventName == kRemoved) return object.onRemoved.listen(take(std::integral_constant<std::size_t, 2>{}));
    fail("QZObjectListeners : a node has no event {}", eventName);
}

NodeListenerHandle QZObjectListeners::addEventListener(engine::Node& object, std::string_view eventName,
                                                       const std::shared_ptr<NodeEventHandler>& listener) {
    if (!listener) fail("QZObjectListeners : there is no listener for the event {}", eventName);
    // The closures capture only this weak pointer, so they do not keep the handler alive. Each
    // call locks it first, which holds the handler until its method returns; once the handler has
    // gone, touch and tap answer false and removed does nothing.
    const std::weak_ptr<NodeEventHandler> weak = listener;
    if (eventName == kTouch) {
        return object.onTouch.listen(
            [weak](const engine::TouchEvent& event) {
                const auto handler = weak.lock();
                return handler && handler->touch(event);
            },
            listener->watch());
    }
    if (eventName == kTap) {
        return object.onTap.listen(
            [weak](const engine::TapEvent& event) {
                const auto handler = weak.lock();
                return handler && handler->tap(event);
            },
            listener->watch());
    }
    if (eventName == kRemoved) {
        return object.onRemoved.listen(
            [weak] {
                if (const auto handler = weak.lock()) handler->removed();
            },
            listener->watch());
    }
    fail("QZObjectListeners : a node has no event {}", eventName);
}

bool QZObjectListeners::hasListenerForEvent(const engine::Node& object, std::string_view eventName) const {
    return !listedOf(object, eventName).empty();
}

// Two passes give the grouping: a function A, an object B and a function C, listed in that order,
// come out as A, C, B.
std::vector<NodeListener> QZObjectListeners::getListenersForEvent(const engine::Node& object,
                                                                  std::string_view eventName) const {
    auto listed = listedOf(object, eventName);
    std::vector<NodeListener> found;
    for (const auto& each : listed) {
        if (!each.object) found.emplace_back(each.id);
    }
    // This pass must be the second one, because it moves the objects out of the list, and an entry
    // left null would pass for a function.
    for (auto& each : listed) {
        if (!each.object) continue;
        // The whole object, as the pointer that its owner was made with points to it.
        const void* whole = dynamic_cast<const void*>(each.object.get());
        // The aliasing constructor keeps the object's ownership and changes only the address that
        // is seen. The address is taken beforehand, since the move empties the pointer.
        found.emplace_back(std::shared_ptr<const void>(std::move(each.object), whole));
    }
    return found;
}

bool QZObjectListeners::isListenerOnObject(const engine::Node& object, std::string_view eventName,
                                           const NodeListener& listener) const {
    const auto same = [&](const NodeListener& each) {
        // Comparing the indexes first means that the std::get calls below cannot throw for a
        // listener of the other kind.
        if (each.index() != listener.index()) return false;
        // A null id matches nothing, just as an empty object pointer does below.
        if (const auto* id = std::get_if<ListenerId>(&listener)) return *id && *id == std::get<0>(each);
        const auto& wanted = std::get<1>(listener);
        const auto& held = std::get<1>(each);
        // One object is one owner, whichever of its bases the pointers see.
        return wanted && !wanted.owner_before(held) && !held.owner_before(wanted);
    };
    return std::ranges::any_of(getListenersForEvent(object, eventName), same);
}

std::vector<std::pair<std::string, std::shared_ptr<const engine::Object>>> QZObjectListeners::objectListeners(
    const engine::Node& object) const {
    std::vector<std::pair<std::string, std::shared_ptr<const engine::Object>>> found;
    // The names are in alphabetical order. An object that listens to both "tap" and "touch"
    // appears once under each.
    for (const std::string_view event : {kRemoved, kTap, kTouch}) {
        for (auto& each : listedOf(object, event)) {
            if (each.object) found.emplace_back(event, std::move(each.object));
        }
    }
    return found;
}

}  // namespace qz
