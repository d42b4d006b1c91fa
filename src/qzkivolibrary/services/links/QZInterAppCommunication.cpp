#include "qzkivolibrary/services/links/QZInterAppCommunication.hpp"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

namespace qz {

QZInterAppCommunication::QZInterAppCommunication(engine::Engine& engine, QZNotification& bus,
                                                 const std::optional<BuildSettings>& build,
                                                 const QZNativeInfo& nativeInfo, AnalyticsSink& analytics,
                                                 const QZStoreRedirector& storeRedirector,
                                                 QZInterAppCommunicationConfig config)
    : urls_(engine.urls),
      build_(build),
      nativeInfo_(nativeInfo),
      analytics_(analytics),
      storeRedirector_(storeRedirector),
      config_(std::move(config)),
      auth_(build ? build->interAppKey : std::string{}, nativeInfo),
      schemeHandler_(engine, bus) {}

void QZInterAppCommunication::redirectTo(const AppChoice& app, const Json& data,
                                         const SigningOptions& options) {
    const SiblingApp* sibling = resolve(app);
    if (sibling == nullptr) return;

    Json payload = Json::object();
    payload["bundleId"] = build_ ? build_->bundleId : std::string{};
    payload["appName"] = build_ ? build_->appName : std::string{};
    if (!data.is_null()) payload["data"] = data;
    const std::string link =
        QZURLSchemeHandler::buildURL(sibling->scheme, auth_.secureData(payload, options));

    const bool opened = open(link);
    analytics_.logEvent("qz_cross", {{"qz_cross_schema", sibling->scheme}, {"qz_cross_has_app", opened}});
    if (opened) return;
    analytics_.sendEventHit("QZ-Cross Promotion", "Will open app : " + (build_ ? build_->appName : ""));
    storeRedirector_.redirect(sibling->store);
}

void QZInterAppCommunication::redirectTo(const AppChoice& app) {
    redirectTo(app, Json());
}

bool QZInterAppCommunication::isInstalled(const AppChoice& app) const {
    const SiblingApp* sibling = resolve(app);
    return sibling != nullptr && nativeInfo_.hasAppInstalled(sibling->scheme);
}

const SiblingApp* QZInterAppCommunication::resolve(const AppChoice& app) const {
    if (const auto* given = std::get_if<SiblingApp>(&app)) return given;
    const auto found = config_.find(std::get<std::string>(app));
    return found == config_.end() ? nullptr : &found->second;
}

/// An opener that fails counts as one that could not open the app.
bool QZInterAppCommunication::open(const std::string& url) const {
    try {
        return urls_.open(url);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qz
