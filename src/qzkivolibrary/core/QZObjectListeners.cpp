#include "qzkivolibrary/core/QZObjectListeners.hpp"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz {

struct QZObjectListeners::Entry final : engine::Registration {
    void end() noexcept override {
        over = true;
        inner.reset();
    }
    /// Also when the node has dropped its listeners, as a removed node does.
    [[nodiscard]] bool ended() const noexcept override { return over || !inner.active(); }
    [[nodiscard]] bool live() const noexcept { return !ended() && (!isObject || !object.expired()); }

    engine::Handle inner;
    std::weak_ptr<NodeEventHandler> object;
    bool isObject = false;
    bool over = false;
};

ListenerId NodeListenerHandle::id() const {
    const auto entry = lockAs<engine::Registration>();
    return entry && !entry->ended() ? entry.get() : nullptr;
}

NodeListenerHandle QZObjectListeners::addEventListener(engine::Node& object, std::string_view eventName,
                                                       Function listener) {
    auto entry = std::make_shared<Entry>();
    const auto take = [&]<std::size_t kind>(std::integral_constant<std::size_t, kind>) {
        auto* call = std::get_if<kind>(&listener);
        if (!call) fail("QZObjectListeners : a listener of another kind for the event {}", eventName);
        return std::move(*call);
    };
    if (eventName == kTouch) {
        entry->inner = object.onTouch.listen(take(std::integral_constant<std::size_t, 0>{}));
    } else if (eventName == kTap) {
        entry->inner = object.onTap.listen(take(std::integral_constant<std::size_t, 1>{}));
    } else if (eventName == kRemoved) {
        entry->inner = object.onRemoved.listen(take(std::integral_constant<std::size_t, 2>{}));
    } else {
        fail("QZObjectListeners : a node has no event {}", eventName);
    }
    return remember(object, eventName, std::move(entry));
}

NodeListenerHandle QZObjectListeners::addEventListener(engine::Node& object, std::string_view eventName,
                                                       const std::shared_ptr<NodeEventHandler>& listener) {
    if (!listener) fail("QZObjectListeners : there is no listener for the event {}", eventName);
    auto entry = std::make_shared<Entry>();
    entry->object = listener;
    entry->isObject = true;
    const std::weak_ptr<NodeEventHandler> weak = listener;
    if (eventName == kTouch) {
        entry->inner = object.onTouch.listen([weak](const engine::TouchEvent& event) {
            const auto handler = weak.lock();
            return handler && handler->touch(event);
        });
    } else if (eventName == kTap) {
        entry->inner = object.onTap.listen([weak](const engine::TapEvent& event) {
            const auto handler = weak.lock();
            return handler && handler->tap(event);
        });
    } else if (eventName == kRemoved) {
        entry->inner = object.onRemoved.listen([weak] {
            if (const auto handler = weak.lock()) handler->removed();
        });
    } else {
        fail("QZObjectListeners : a node has no event {}", eventName);
    }
    return remember(object, eventName, std::move(entry));
}

NodeListenerHandle QZObjectListeners::remember(engine::Node& object, std::string_view eventName,
                                               std::shared_ptr<Entry> entry) {
    forgetGone();
    Listened& listened = nodes_[&object];
    listened.node = object.weak_from_this();
    auto& list = listened.events[std::string(eventName)];
    list.push_back(std::move(entry));
    return NodeListenerHandle(std::weak_ptr<engine::Registration>(list.back()));
}

void QZObjectListeners::forgetGone() {
    for (auto node = nodes_.begin(); node != nodes_.end();) {
        auto& events = node->second.events;
        for (auto event = events.begin(); event != events.end();) {
            std::erase_if(event->second, [](const std::shared_ptr<Entry>& entry) { return !entry->live(); });
            event = event->second.empty() ? events.erase(event) : std::next(event);
        }
        node = node->second.node.expired() || events.empty() ? nodes_.erase(node) : std::next(node);
    }
}

const std::vector<std::shared_ptr<QZObjectListeners::Entry>>* QZObjectListeners::entriesOf(
    const engine::Node& object, std::string_view eventName) const {
    const auto node = nodes_.find(&object);
    // An address that a freed node had belongs to another node now.
    if (node == nodes_.end() || node->second.node.expired()) return nullptr;
    const auto event = node->second.events.find(eventName);
    return event == node->second.events.end() ? nullptr : &event->second;
}

bool QZObjectListeners::hasListenerForEvent(const engine::Node& object, std::string_view eventName) const {
    const auto* entries = entriesOf(object, eventName);
    return entries && std::ranges::any_of(*entries, &Entry::live);
}

std::vector<NodeListener> QZObjectListeners::getListenersForEvent(const engine::Node& object,
                                                                  std::string_view eventName) const {
    std::vector<NodeListener> found;
    const auto* entries = entriesOf(object, eventName);
    if (!entries) return found;
    for (const auto& entry : *entries) {
        if (entry->live() && !entry->isObject) found.emplace_back(static_cast<ListenerId>(entry.get()));
    }
    for (const auto& entry : *entries) {
        if (!entry->live() || !entry->isObject) continue;
        if (auto handler = entry->object.lock())
            found.emplace_back(std::shared_ptr<const void>(std::move(handler)));
    }
    return found;
}

bool QZObjectListeners::isListenerOnObject(const engine::Node& object, std::string_view eventName,
                                           const NodeListener& listener) const {
    const auto same = [&](const NodeListener& each) {
        if (each.index() != listener.index()) return false;
        if (const auto* id = std::get_if<ListenerId>(&listener)) return *id && *id == std::get<0>(each);
        const auto& wanted = std::get<1>(listener);
        const auto& held = std::get<1>(each);
        // One object is one owner, whichever of its bases the pointers see.
        return wanted && !wanted.owner_before(held) && !held.owner_before(wanted);
    };
    return std::ranges::any_of(getListenersForEvent(object, eventName), same);
}

std::vector<std::pair<std::string, std::shared_ptr<NodeEventHandler>>> QZObjectListeners::objectListeners(
    const engine::Node& object) const {
    std::vector<std::pair<std::string, std::shared_ptr<NodeEventHandler>>> found;
    const auto node = nodes_.find(&object);
    if (node == nodes_.end() || node->second.node.expired()) return found;
    for (const auto& [event, entries] : node->second.events) {
        for (const auto& entry : entries) {
            if (!entry->live() || !entry->isObject) continue;
            if (auto handler = entry->object.lock()) found.emplace_back(event, std::move(handler));
        }
    }
    return found;
}

}  // namespace qz
