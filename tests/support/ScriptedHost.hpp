#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/RuntimeEvents.hpp"
#include "qzkivolibrary/services/wpwrappers/WPHost.hpp"

namespace qz::test {

/// A phone's native host that answers the call events it serves with a fixed answer, notes each as
/// "<name> <fields>", and sends notices of its own.
class ScriptedHost {
public:
    explicit ScriptedHost(engine::RuntimeEvents& events) : events_(events), host_(events) {}

    void serve(const std::string& name, std::optional<Json> answer = std::nullopt) {
        handles_.push_back(host_.answer(name, [this, name, answer](const HostEvent& event) {
            calls.push_back(name + " " + event.fields.dump());
            return answer;
        }));
    }

    /// What the app's listener answered.
    std::optional<Json> notify(const std::string& name, Json fields = Json::object()) {
        const HostEvent event{.name = name, .fields = std::move(fields)};
        events_.dispatch(hostEvent(name), event);
        return event.answer;
    }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;

private:
    engine::RuntimeEvents& events_;
    WPHost host_;
    std::vector<engine::Handle> handles_;
};

}  // namespace qz::test
