#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"

// The native side of the backend, as the app's native part registers it among the engine's plugins. A
// desktop build registers none, unless its build names a backend server (`ParseOverHttp`).

namespace qz {

/// Either may be empty. Each call gets one of them once, on a later frame.
struct ParseCallbacks {
    std::function<void(const Json& result)> success{};
    std::function<void(const Json& error)> error{};
};

/// An object of the backend, with its fields.
class ParseObject {
public:
    ParseObject() = default;
    ParseObject(const ParseObject&) = delete;
    ParseObject& operator=(const ParseObject&) = delete;
    virtual ~ParseObject() = default;

    /// Null for a field that the object lacks.
    [[nodiscard]] virtual Json get(std::string_view key) const = 0;
    virtual void set(std::string_view key, Json value) = 0;
    virtual void save(ParseCallbacks callbacks) = 0;
};

using ParseObjectPtr = std::shared_ptr<ParseObject>;

/// This device's entry with the backend, which the push service reaches it by.
class ParseInstallation : public ParseObject {
public:
    virtual void setDeviceToken(std::string_view token) = 0;
    virtual void subscribe(std::string_view channel, ParseCallbacks callbacks) = 0;
};

/// A search among the objects of one class.
class ParseQuery {
public:
    using Found = std::function<void(const std::vector<ParseObjectPtr>& objects)>;
    using Failed = std::function<void(const Json& error)>;

    ParseQuery() = default;
    ParseQuery(const ParseQuery&) = delete;
    ParseQuery& operator=(const ParseQuery&) = delete;
    virtual ~ParseQuery() = default;

    virtual void limit(int count) = 0;
    virtual void skip(int count) = 0;
    virtual void find(Found success, Failed error) = 0;
};

/// The social network's accounts, linked to backend users. A plugin without them leaves them out.
class ParseFacebookUtils {
public:
    virtual ~ParseFacebookUtils() = default;

    [[nodiscard]] virtual bool isLinked(const ParseObject& user) const = 0;
    virtual void unlink(const Json& params, ParseCallbacks callbacks) = 0;
    virtual void logIn(const Json& params, ParseCallbacks callbacks) = 0;
};

class ParsePlugin {
public:
    static constexpr std::string_view kName = "QZNParse";

    ParsePlugin() = default;
    ParsePlugin(const ParsePlugin&) = delete;
    ParsePlugin& operator=(const ParsePlugin&) = delete;
    virtual ~ParsePlugin() = default;

    // The set-up, in this order. Each answers whether it was done.
    virtual bool enableLocalDatastore() = 0;
    virtual bool initialize(std::string_view appId, std::string_view clientKey) = 0;
    virtual bool enableAutomaticUser() = 0;

    /// Null when there is none.
    [[nodiscard]] virtual std::shared_ptr<ParseInstallation> currentInstallation() = 0;
    [[nodiscard]] virtual std::shared_ptr<ParseQuery> query(std::string_view className) = 0;
    /// Runs a function of the backend's cloud code.
    virtual void run(std::string_view name, const Json& params, ParseCallbacks callbacks) = 0;
    /// Null when nobody is logged in.
    [[nodiscard]] virtual ParseObjectPtr currentUser() = 0;

    /// Null when the plugin has no such log-in.
    [[nodiscard]] virtual std::function<void(const Json& params, ParseCallbacks callbacks)>
    logInWithFacebook() {
        return {};
    }
    /// Null when the plugin has none.
    [[nodiscard]] virtual ParseFacebookUtils* facebookUtils() { return nullptr; }
};

/// The platform's registration for remote notifications, which answers with a "remoteRegistration"
/// notification event. Absent on the desktop.
class RemoteNotificationsPlugin {
public:
    virtual ~RemoteNotificationsPlugin() = default;

    virtual void registerForRemoteNotifications() = 0;
};

}  // namespace qz
