#pragma once

#include "qzkivolibrary/core/Json.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qz {

enum class SocialEventType { Session, Request, Dialog };
enum class SessionPhase { None, Login, Logout, LoginFailed, LoginCancelled };

[[nodiscard]] std::string_view socialEventTypeName(SocialEventType type);

/// Which call of the plugin an event answers. The client numbers its calls, so that an answer that comes
/// after its request has given up is told apart from the answer of the next one.
using SocialCall = std::uint64_t;

/// What the plugin reports, and what a request's callback finally receives. The failure event of a
/// request that never reached the plugin has no type and only `isError`.
struct SocialEvent {
    std::optional<SocialEventType> type{};
    SessionPhase phase = SessionPhase::None;
    bool isError = false;
    /// The text of the answer as the plugin sent it: the JSON of a graph answer, the result of a dialog.
    std::string response{};
    /// The user's token, on the session events of the older clients.
    std::string token{};
    SocialCall call = 0;

    /// The answer once a response processor has read it; null until then, and for an answer that is not JSON.
    std::shared_ptr<const Json> decoded{};
    /// Set by the readers of dialog answers: {code, message}.
    std::shared_ptr<const Json> error{};
};

/// Text parameters of a graph request or a dialog. A record (a photo's source) travels as its JSON text.
using SocialParams = std::map<std::string, std::string, std::less<>>;

struct SocialAccessToken {
    std::string token;
    std::vector<std::string> permissions;
    /// As the platform gives it: seconds since the epoch, or a date as text; absent when it gives none.
    std::optional<std::variant<double, std::string>> expirationDate{};
};

/// The platform's client of the social network. Absent on the desktop; the simulator build has a
/// development one. Every call is answered by one event to the listener, on a later frame, carrying its
/// call number.
class SocialPlugin {
public:
    using Listener = std::function<void(const SocialEvent& event)>;

    virtual ~SocialPlugin() = default;

    virtual void login(SocialCall call, std::string_view appId,
                       const std::vector<std::string>& permissions) = 0;
    virtual void logout(SocialCall call) = 0;
    /// `method` is "GET", "POST" or empty for the plugin's default.
    virtual void request(SocialCall call, std::string_view path, std::string_view method,
                         const SocialParams& params) = 0;
    virtual void showDialog(SocialCall call, std::string_view action, const SocialParams& params) = 0;
    [[nodiscard]] virtual std::optional<SocialAccessToken> accessToken() const = 0;
    virtual void setListener(Listener listener) = 0;
    /// Tells the social network that the app was installed. Nothing answers.
    virtual void publishInstall() = 0;
};

/// Whether every name of `needed` is among `granted`.
[[nodiscard]] bool allGranted(const std::vector<std::string>& needed,
                              const std::vector<std::string>& granted);

/// Operation name to the permissions that it needs; an operation that is not listed needs none.
using PermissionTable = std::map<std::string, std::vector<std::string>, std::less<>>;

[[nodiscard]] const std::vector<std::string>& permissionsFor(const PermissionTable& table,
                                                             std::string_view operation);

}  // namespace qz
