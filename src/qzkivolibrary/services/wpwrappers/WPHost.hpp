#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/base/RuntimeEvents.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// A record exchanged with a phone app's native host, as a runtime event under its own name. A call goes
/// from the app to the host, which answers it by setting `answer`; a notice goes from the host to the app,
/// whose listener may answer it the same way.
struct HostEvent {
    std::string name;
    /// A JSON object.
    Json fields;
    mutable std::optional<Json> answer{};
};

/// The runtime event under which a host event of that name travels.
[[nodiscard]] inline engine::RuntimeEvent<HostEvent> hostEvent(std::string_view name) {
    return engine::RuntimeEvent<HostEvent>(name);
}

/// The app's side of the native host. With no host listening, a call is answered by nothing.
class WPHost {
public:
    /// Gets the notice and may answer it.
    using Listener = std::function<std::optional<Json>(const HostEvent& event)>;

    explicit WPHost(engine::RuntimeEvents& events) : events_(events) {}

    /// Sends a call event and answers with what the host answered.
    std::optional<Json> call(const std::string& name, Json fields = Json::object()) const;
    /// Hears every notice of that name until the handle goes; `answer` also answers it.
    [[nodiscard]] engine::Handle answer(const std::string& name, Listener listener) const;
    [[nodiscard]] engine::Handle listen(const std::string& name,
                                        std::function<void(const HostEvent& event)> listener) const;

private:
    engine::RuntimeEvents& events_;
};

/// Whether an answer counts as yes: anything but nothing, null and false.
[[nodiscard]] bool truthy(const std::optional<Json>& value);

}  // namespace qz
