#include "qzkivolibrary/services/backend/QZParse.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"

namespace qz {
namespace {

// Arrays and objects both come out as "table" in the message of `QZParseConfig::parse`.
std::string_view typeName(const Json& value) {
    if (value.is_null()) return "nil";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    if (value.is_number()) return "number";
    return "table";
}

bool flag(const Json& table, const char* key) {
    const auto found = table.find(key);
    return found != table.end() && found->is_boolean() && found->get<bool>();
}

std::string text(const Json& table, const char* key) {
    const auto found = table.find(key);
    return found != table.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// Keeps the timer until it has fired, and calls the error callback then.
void failAfter(engine::Timers& timers, std::vector<engine::Handle>& pending,
               std::function<void(const Json&)> error) {
    // Fired timers are swept out here, on the next failure, so the list does not grow with every
    // call.
    std::erase_if(pending, [](const engine::Handle& handle) { return !handle.active(); });
    pending.push_back(timers.after(QZParse::kFailureDelayMs, [error = std::move(error)] {
        if (error) error(Json::object());
    }));
}

}  // namespace

QZParseConfig QZParseConfig::parse(const Json& table) {
    // The `contains` check comes first because indexing a const JSON object with a key it lacks is
    // undefined. The conditional yields a copy, which the reference keeps alive to the end of the
    // function. A table that is no object counts as a missing version, so the error says "nil";
    // {"userVersion": "3"} makes it say "string".
    const Json& version = table.is_object() && table.contains("userVersion") ? table["userVersion"] : Json();
    if (!version.is_number()) {
        throw std::runtime_error(
            fmt::format("QZParse :: ERROR :: Bad QZParseConfig.userVersion, expected number, got {} instead.",
                        typeName(version)));
    }
    // Only `userVersion` is mandatory. The other fields read as empty or false when they have the
    // wrong type: "enableAutomaticUser": 1 gives false.
    return {.userVersion = version.get<double>(),
            .appId = text(table, "appId"),
            .clientKey = text(table, "clientKey"),
            .enableLocalDatastore = flag(table, "enableLocalDatastore"),
            .enableAutomaticUser = flag(table, "enableAutomaticUser")};
}

std::optional<int> parseErrorCode(std::string_view name) {
    // Matches the whole name, case included: "Timeout" gives 124, "timeout" gives nothing.
    const auto found = std::ranges::find(kParseErrorCodes, name, &std::pair<std::string_view, int>::first);
    return found == kParseErrorCodes.end() ? std::nullopt : std::optional(found->second);
}

DummyQZParse::DummyQZParse(engine::Timers& timers) : timers_(timers) {}

void DummyQZParse::run(std::string_view /*name*/, const Json& /*params*/, ParseCallbacks callbacks) {
    failAfter(timers_, *pending_, std::move(callbacks.error));
}

std::function<void(const Json& params, ParseCallbacks callbacks)> DummyQZParse::logInWithFacebook() {
    // The function may outlive this object, so it holds the list weakly; once the list is gone, a
    // call does nothing and neither callback runs. The timers are held by reference and must exist
    // as long as the list does.
    return [&timers = timers_, weak = std::weak_ptr(pending_)](const Json& /*params*/,
                                                               ParseCallbacks callbacks) {
        if (const auto pending = weak.lock()) failAfter(timers, *pending, std::move(callbacks.error));
    };
}

std::optional<ParseObjectProxy> ParseTableProxy::operator[](std::string_view key) const {
    const auto found = objects_.find(key);
    if (found == objects_.end()) return std::nullopt;
    return ParseObjectProxy(found->second);
}

void ParseTableProxy::forEach(
    const std::function<void(const std::string& key, const ParseObjectProxy& proxy)>& visit) const {
    for (const auto& [key, object] : objects_) visit(key, ParseObjectProxy(object));
}

QZParse::QZParse(engine::Engine& engine, ErrorSink& errors, const Platform& platform,
                 const QZParseConfig& config)
    : engine_(engine), errors_(errors), platform_(platform) {
    plugin_ = engine_.plugins.find<ParsePlugin>(ParsePlugin::kName);
    if (!plugin_) {
        print("QZParse :: the backend plugin is missing, DummyQZParse stands in for it");
        plugin_ = std::make_shared<DummyQZParse>(engine_.timers);
        substitute_ = true;
    }
    // Set-up precedes the save, so that the plugin has been given its keys before it is asked for
    // the installation.
    setUp(config);
    saveInstallation();
    listeners_.push_back(engine_.notifications.received.listen(
        [this](const engine::NotificationEvent& event) { onNotification(event); }));
}

QZParse::~QZParse() = default;

void QZParse::setUp(const QZParseConfig& config) {
    // A step that fails is only logged, and the next one still runs. Steps that the configuration
    // turns off give no warning.
    const auto done = [](bool succeeded, std::string_view step) {
        if (!succeeded) print("WARNING : QZParse : the backend did not {}", step);
    };
    if (config.enableLocalDatastore) done(plugin_->enableLocalDatastore(), "enable its local datastore");
    done(plugin_->initialize(config.appId, config.clientKey), "initialise");
    if (config.enableAutomaticUser) done(plugin_->enableAutomaticUser(), "enable the automatic user");
}

void QZParse::saveInstallation() {
    // The stand-in has no installation: there is nothing to save, and nothing has failed.
    if (substitute_) return;
    safeCall(errors_, [this] {
        // A registered plugin is expected to have an installation, so null is raised as an error
        // here, whereas `onNotification` passes over it quietly.
        const auto installation = plugin_->currentInstallation();
        if (!installation) throw std::runtime_error("QZParse :: there is no current installation to save");
        (void)installation->get("deviceToken");  // its fields can be read
        installation->save({.error = [](const Json& error) {
            print("WARNING : QZParse : the installation was not saved: {}", error.dump());
        }});
    });
}

void QZParse::onNotification(const engine::NotificationEvent& event) {
    if (event.type != engine::NotificationEvent::Type::RemoteRegistration || event.token.empty()) return;
    if (!platform_.ios) return;
    const auto installation = plugin_->currentInstallation();
    if (!installation) return;
    // The token is set before the save so that the save can carry it.
    installation->setDeviceToken(event.token);
    installation->save({});
}

// On iOS the answer arrives later as a RemoteRegistration event, which `onNotification` handles.
// On a platform that is neither of the two, nothing happens.
void QZParse::registerPush() {
    if (platform_.ios) {
        if (const auto remote = engine_.plugins.find<RemoteNotificationsPlugin>())
            remote->registerForRemoteNotifications();
    } else if (platform_.android) {
        if (const auto installation = plugin_->currentInstallation()) installation->subscribe("", {});
    }
}

// Copies the chosen callback out, so `callbacks` need not outlive the returned function. The
// result can be called without a check, even for a null pointer or an empty callback.
std::function<void(const Json&)> QZParse::callCallback(Field field, const ParseCallbacks* callbacks) {
    if (callbacks == nullptr) return [](const Json&) {};
    auto callback = field == Field::Success ? callbacks->success : callbacks->error;
    return [callback = std::move(callback)](const Json& value) {
        if (callback) callback(value);
    };
}

ParseCallbacks QZParse::combineCallbacks(ParseCallbacks newer, ParseCallbacks earlier) {
    // The combined function is never empty itself; empty parts are skipped when it is called. An
    // exception from the newer callback keeps the earlier one from running.
    const auto both = [](std::function<void(const Json&)> first, std::function<void(const Json&)> second) {
        return [first = std::move(first), second = std::move(second)](const Json& value) {
            if (first) first(value);
            if (second) second(value);
        };
    };
    return {.success = both(std::move(newer.success), std::move(earlier.success)),
            .error = both(std::move(newer.error), std::move(earlier.error))};
}

// Asks for pages until one comes back shorter than the step, so the plugin must fill every page
// but the last. With 250 matches and a step of 100 it skips 0, 100 and 200 and ends on the page of
// 50; with 200 matches, a third, empty page ends it. A step of 0 or less becomes `kDefaultStep`.
void QZParse::findAll(const std::shared_ptr<ParseQuery>& query, int step, FindAllCallbacks callbacks) {
    struct Paging {
        std::shared_ptr<ParseQuery> query;
        int step;
        int offset = 0;
        std::vector<ParseObjectPtr> found{};
        FindAllCallbacks callbacks;
        std::function<void()> next{};
    };
    if (!query) throw std::invalid_argument("QZParse :: findAll needs a query");
    const auto paging = std::make_shared<Paging>(
        Paging{.query = query, .step = step > 0 ? step : kDefaultStep, .callbacks = std::move(callbacks)});
    // The paging state owns this function, so a strong reference here would form a cycle and leak.
    // The callbacks handed to `find` hold the state strongly instead, which keeps the search alive
    // between pages.
    paging->next = [weak = std::weak_ptr(paging)] {
        const auto state = weak.lock();
        if (!state) return;
        state->query->limit(state->step);
        state->query->skip(state->offset);
        state->query->find(
            [state](const std::vector<ParseObjectPtr>& page) {
                state->found.insert(state->found.end(), page.begin(), page.end());
                if (std::cmp_less(page.size(), state->step)) {
                    auto done = std::move(state->callbacks.success);
                    state->next = nullptr;  // the paging ends with this call
                    if (done) done(state->found);
                    return;
                }
                state->offset += state->step;
                state->next();
            },
            [state](const Json& error) {
                // The pages gathered so far are dropped: the caller gets the error alone.
                auto failed = std::move(state->callbacks.error);
                state->next = nullptr;
                if (failed) failed(error);
            });
    };
    paging->next();
}

bool QZParse::isLinked(const ParseObject& user) const {
    const ParseFacebookUtils* utils = plugin_->facebookUtils();
    return utils != nullptr && utils->isLinked(user);
}

void QZParse::unlinkFacebook(const Json& params, ParseCallbacks callbacks) {
    if (ParseFacebookUtils* utils = plugin_->facebookUtils()) {
        utils->unlink(params, std::move(callbacks));
    } else {
        failLater(std::move(callbacks));
    }
}

void QZParse::logInFacebook(const Json& params, ParseCallbacks callbacks) {
    if (ParseFacebookUtils* utils = plugin_->facebookUtils()) {
        utils->logIn(params, std::move(callbacks));
    } else {
        failLater(std::move(callbacks));
    }
}

void QZParse::logInWithFacebook(const Json& params, ParseCallbacks callbacks) {
    if (const auto logIn = plugin_->logInWithFacebook()) {
        logIn(params, std::move(callbacks));
    } else {
        failLater(std::move(callbacks));
    }
}

void QZParse::failLater(ParseCallbacks callbacks) {
    failAfter(engine_.timers, *pending_, std::move(callbacks.error));
}

}  // namespace qz
