#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/base/Event.hpp"
#include "engine/base/Faults.hpp"
#include "engine/base/Handle.hpp"

namespace engine {

/// The name of an application-wide event and the record that it carries:
///
///     inline const engine::RuntimeEvent<LivesEvent> kLivesEvent{"lives"};
template <class Payload>
class RuntimeEvent {
public:
    constexpr explicit RuntimeEvent(std::string_view name) : name_(name) {}
    [[nodiscard]] constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

/// The open set of named events that any module may send and hear, application-wide. Dispatch is synchronous;
/// what a listener throws goes to the faults, and the other listeners are still called.
class RuntimeEvents {
public:
    explicit RuntimeEvents(Faults& faults) : faults_(faults) {}

    template <class Payload, class Listener>
    Handle listen(const RuntimeEvent<Payload>& event, Listener listener) {
        return channel<Payload>(event.name())->listen(std::move(listener));
    }

    template <class Payload>
    void dispatch(const RuntimeEvent<Payload>& event, const Payload& payload) {
        // Held while it runs, in case a listener is the last user of the channel.
        const auto held = channel<Payload>(event.name());
        held->dispatchGuarded(faults_, payload);
    }

private:
    struct Channel {
        std::type_index type;
        std::shared_ptr<void> event;
    };

    template <class Payload>
    std::shared_ptr<Event<void(const Payload&)>> channel(std::string_view name) {
        using Typed = Event<void(const Payload&)>;
        auto found = channels_.find(name);
        if (found == channels_.end()) {
            found = channels_.emplace(std::string(name), Channel{typeid(Payload), std::make_shared<Typed>()})
                        .first;
        }
        if (found->second.type != std::type_index(typeid(Payload))) {
            throw std::logic_error("The runtime event \"" + std::string(name) + "\" carries another record");
        }
        return std::static_pointer_cast<Typed>(found->second.event);
    }

    Faults& faults_;
    std::map<std::string, Channel, std::less<>> channels_;
};

}  // namespace engine
