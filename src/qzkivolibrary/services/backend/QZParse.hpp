#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/services/backend/ParsePlugin.hpp"

namespace engine {
class Engine;
class Timers;
struct NotificationEvent;
}  // namespace engine

namespace qz {

class ErrorSink;
struct Platform;

struct QZParseConfig {
    double userVersion = 0;
    std::string appId{};
    std::string clientKey{};
    bool enableLocalDatastore = false;
    bool enableAutomaticUser = false;

    /// Throws `std::runtime_error` when `userVersion` is not a number.
    [[nodiscard]] static QZParseConfig parse(const Json& table);
};

/// The backend's error codes, by name.
inline constexpr std::array<std::pair<std::string_view, int>, 26> kParseErrorCodes{{
    {"OtherCause", -1},
    {"ObjectNotFound", 101},
    {"MissingObjectId", 104},
    {"ObjectTooLarge", 116},
    {"Timeout", 124},
    {"InvalidEmailAddress", 125},
    {"DuplicateValue", 137},
    {"ScriptFailed", 141},
    {"ValidationFailed", 142},
    {"RequestLimitExceeded", 155},
    {"UsernameMissing", 200},
    {"PasswordMissing", 201},
    {"UsernameTaken", 202},
    {"EmailTaken", 203},
    {"EmailMissing", 204},
    {"EmailNotFound", 205},
    {"SessionMissing", 206},
    {"MustCreateUserThroughSignup", 207},
    {"AccountAlreadyLinked", 208},
    {"InvalidSessionToken", 209},
    {"LinkedIdMissing", 250},
    {"InvalidLinkedSession", 251},
    {"UserIsMissing", 8800},
    {"UserIsNotAuthenticated", 8801},
    {"UserIsNotOwnerOfObject", 8802},
    {"MultipleActiveSessions", 8900},
}};

[[nodiscard]] std::optional<int> parseErrorCode(std::string_view name);

/// What the backend falls back on when the build has no plugin: its cloud functions and its log-in fail
/// half a second later with an empty record, nobody is logged in, and none of the set-up is done.
class DummyQZParse final : public ParsePlugin {
public:
    explicit DummyQZParse(engine::Timers& timers);

    bool enableLocalDatastore() override { return false; }
    bool initialize(std::string_view /*appId*/, std::string_view /*clientKey*/) override { return false; }
    bool enableAutomaticUser() override { return false; }
    [[nodiscard]] std::shared_ptr<ParseInstallation> currentInstallation() override { return nullptr; }
    [[nodiscard]] std::shared_ptr<ParseQuery> query(std::string_view /*className*/) override {
        return nullptr;
    }
    void run(std::string_view name, const Json& params, ParseCallbacks callbacks) override;
    [[nodiscard]] ParseObjectPtr currentUser() override { return nullptr; }
    [[nodiscard]] std::function<void(const Json& params, ParseCallbacks callbacks)> logInWithFacebook()
        override;

private:
    engine::Timers& timers_;
    std::shared_ptr<std::vector<engine::Handle>> pending_ = std::make_shared<std::vector<engine::Handle>>();
};

/// Reads and writes the fields of one backend object as if they were its own.
class ParseObjectProxy {
public:
    class Field {
    public:
        Field(ParseObject& object, std::string key) : object_(object), key_(std::move(key)) {}
        // NOLINTNEXTLINE(google-explicit-constructor): a field reads as its value
        operator Json() const { return object_.get(key_); }
        Field& operator=(Json value) {
            object_.set(key_, std::move(value));
            return *this;
        }

    private:
        ParseObject& object_;
        std::string key_;
    };

    explicit ParseObjectProxy(ParseObjectPtr object) : object_(std::move(object)) {}

    [[nodiscard]] Field operator[](std::string key) const { return {*object_, std::move(key)}; }
    [[nodiscard]] const ParseObjectPtr& object() const { return object_; }

private:
    ParseObjectPtr object_;
};

/// A read-only view of backend objects by key, each read through a `ParseObjectProxy`.
class ParseTableProxy {
public:
    using Objects = std::map<std::string, ParseObjectPtr, std::less<>>;

    explicit ParseTableProxy(Objects objects) : objects_(std::move(objects)) {}

    /// Nothing for a key that the table lacks.
    [[nodiscard]] std::optional<ParseObjectProxy> operator[](std::string_view key) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }
    /// Calls `visit(key, proxy)` for every object, by key.
    void forEach(
        const std::function<void(const std::string& key, const ParseObjectProxy& proxy)>& visit) const;

private:
    Objects objects_;
};

struct FindAllCallbacks {
    std::function<void(const std::vector<ParseObjectPtr>& objects)> success{};
    std::function<void(const Json& error)> error{};
};

/// The backend: sets it up with the game's keys as it is made, registers this device's installation, and
/// adds paging and the social network's fallbacks to what the plugin offers.
class QZParse {
public:
    enum class Field { Success, Error };
    static constexpr int kDefaultStep = 100;
    /// How long the fallbacks wait before they fail.
    static constexpr double kFailureDelayMs = 500;

    /// Uses the plugin of the build, or the substitute after saying so.
    QZParse(engine::Engine& engine, ErrorSink& errors, const Platform& platform, const QZParseConfig& config);
    QZParse(const QZParse&) = delete;
    QZParse& operator=(const QZParse&) = delete;
    ~QZParse();

    [[nodiscard]] ParsePlugin& plugin() { return *plugin_; }
    [[nodiscard]] bool usesSubstitute() const { return substitute_; }

    /// iOS asks the system for a push token; Android subscribes the installation to the broadcast channel.
    void registerPush();

    /// A function that passes its argument on to that callback of `callbacks`, if there is one.
    [[nodiscard]] static std::function<void(const Json&)> callCallback(Field field,
                                                                       const ParseCallbacks* callbacks);
    /// Callbacks that call those of `newer`, then those of `earlier`.
    [[nodiscard]] static ParseCallbacks combineCallbacks(ParseCallbacks newer, ParseCallbacks earlier);

    /// Every object that `query` matches, asked for `step` at a time.
    void findAll(const std::shared_ptr<ParseQuery>& query, int step, FindAllCallbacks callbacks);

    [[nodiscard]] static ParseObjectProxy createProxy(ParseObjectPtr object) {
        return ParseObjectProxy(std::move(object));
    }
    [[nodiscard]] static ParseTableProxy createTableProxy(ParseTableProxy::Objects objects) {
        return ParseTableProxy(std::move(objects));
    }

    // The social network's accounts; without them in the plugin, nothing is linked and every call fails.
    [[nodiscard]] bool isLinked(const ParseObject& user) const;
    void unlinkFacebook(const Json& params, ParseCallbacks callbacks);
    void logInFacebook(const Json& params, ParseCallbacks callbacks);
    void logInWithFacebook(const Json& params, ParseCallbacks callbacks);

private:
    void setUp(const QZParseConfig& config);
    void saveInstallation();
    void onNotification(const engine::NotificationEvent& event);
    void failLater(ParseCallbacks callbacks);

    engine::Engine& engine_;
    ErrorSink& errors_;
    const Platform& platform_;
    std::shared_ptr<ParsePlugin> plugin_;
    bool substitute_ = false;
    std::vector<engine::Handle> listeners_;
    std::shared_ptr<std::vector<engine::Handle>> pending_ = std::make_shared<std::vector<engine::Handle>>();
};

}  // namespace qz
