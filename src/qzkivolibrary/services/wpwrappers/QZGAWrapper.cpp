/*
 * Forwards analytics hits to the platform's client, subject to a sampling draw. newTracker starts
 * the client with the app's name and version from the build settings and the device's anonymous
 * id. setSampleRate then decides whether this device takes part and stores the outcome, so that
 * later launches with the same rate behave alike. Until it is called, the device counts as taking
 * part.
 */
#include "qzkivolibrary/services/wpwrappers/QZGAWrapper.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"

namespace qz {
namespace {

std::string textOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

QZGAWrapper::QZGAWrapper(engine::Engine& engine, std::shared_ptr<GAClient> client)
    : engine_(engine), client_(std::move(client)) {}

void QZGAWrapper::newTracker(std::string_view propertyId) {
    if (!client_) return;
    const auto text = engine_.files.readIfPresent("QZBuildSettings.json", engine::Directory::Resources);
    const auto settings = text ? tryDecodeJson(*text) : std::nullopt;
    // A file that is absent, undecodable or not an object becomes an empty record, so the client
    // still starts, with empty name and version.
    const Json build = settings && settings->is_object() ? *settings : Json::object();
    client_->initialize({.testMode = false,
                         .debugOutput = false,
                         .testPropertyId = std::string(propertyId),
                         .propertyId = std::string(propertyId),
                         .appName = textOf(build, "appName"),
                         .appVersion = textOf(build, "version"),
                         .clientId = wpAnonymousId(engine_.runtime)});
}

void QZGAWrapper::setScreenName(std::string_view screenName) {
    if (sends()) client_->sendView(screenName);
}

void QZGAWrapper::sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                               std::optional<double> value) {
    if (sends()) client_->sendEvent(category, action, label, value);
}

void QZGAWrapper::sendSocialHit(std::string_view network, std::string_view action, std::string_view target) {
    // The client wants the target before the action, the reverse of this method's order. Both are
    // string views, so the compiler would not notice a swap.
    if (sends()) client_->sendSocial(network, target, action);
}

void QZGAWrapper::sendTimingHit(std::string_view category, double value, std::string_view name,
                                std::string_view label) {
    if (sends()) client_->sendTiming(value, category, name, label);
}

void QZGAWrapper::sendErrorHit(std::string_view description) {
    if (client_) client_->sendException(description, true);
}

void QZGAWrapper::setSampleRate(double percentage) {
    const auto text = engine_.files.readIfPresent(kSampleFile, engine::Directory::Documents);
    std::optional<Json> record = text ? tryDecodeJson(*text) : std::nullopt;
    // The object test must come first, as operator[] throws on other kinds of value. On an object
    // it adds a null for a missing key, which then fails the type test.
    const bool usable = record && record->is_object() && (*record)["rate"].is_number() &&
                        (*record)["collecting"].is_boolean();
    if (!usable || (*record)["rate"].get<double>() != percentage) {
        // At a rate of 25, a fraction of 0.2 puts the device in the sample and 0.3 leaves it out.
        record = Json{{"rate", jsonNumber(percentage)},
                      {"collecting", engine_.random.fraction() <= percentage / 100}};
        try {
            engine_.files.replace(kSampleFile, engine::Directory::Documents, encodeJson(*record));
        } catch (const std::exception& error) {
            // The draw still holds for this run; without a stored record the next launch draws
            // again.
            print("WARNING : QZGAWrapper : the sample could not be kept: {}", error.what());
        }
    }
    collecting_ = (*record)["collecting"].get<bool>();
}

}  // namespace qz
