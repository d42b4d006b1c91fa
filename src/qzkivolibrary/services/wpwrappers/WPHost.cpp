/*
 * Exchanges named JSON records with the phone's native host over the runtime events. call reads
 * the answer as soon as dispatch returns, so a listener has to set it while it is being notified.
 */
#include "qzkivolibrary/services/wpwrappers/WPHost.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace qz {

std::optional<Json> WPHost::call(const std::string& name, Json fields) const {
    const HostEvent event{.name = name, .fields = std::move(fields)};
    events_.dispatch(hostEvent(name), event);
    return event.answer;
}

engine::Handle WPHost::answer(const std::string& name, Listener listener) const {
    return events_.listen(hostEvent(name), [listener = std::move(listener)](const HostEvent& event) {
        // An empty result is not stored, so it cannot wipe an answer set by another listener.
        if (auto answer = listener(event)) event.answer = std::move(answer);
    });
}

engine::Handle WPHost::listen(const std::string& name,
                              std::function<void(const HostEvent& event)> listener) const {
    return events_.listen(hostEvent(name), std::move(listener));
}

// Zero, an empty string and an empty object all count as yes.
bool truthy(const std::optional<Json>& value) {
    return value && !value->is_null() && !(value->is_boolean() && !value->get<bool>());
}

}  // namespace qz
