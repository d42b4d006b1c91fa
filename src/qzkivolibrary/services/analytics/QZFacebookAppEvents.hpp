#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"

namespace qz {

class QZNativePluginLoader;

class AppEventsPlugin {
public:
    static constexpr std::string_view kName = "plugin.facebookAppEvents";

    /// Gets the query text of the link that led to the install, if there was one.
    using LinkCallback = std::function<void(const std::optional<std::string>& query)>;

    virtual ~AppEventsPlugin() = default;

    virtual void init() = 0;
    /// `parameters` is a JSON object.
    virtual void track(std::string_view eventName, std::string_view parameters) = 0;
    virtual void fetchDeferredAppLink(LinkCallback callback) = 0;
};

/// Passes every logged event to the app-events plugin, and reports the link that led to the install.
class QZFacebookAppEvents final : public EventModule {
public:
    /// Adds itself to the event modules of `analytics`.
    QZFacebookAppEvents(const CoreContext& core, const QZNativePluginLoader& loader, QZAnalytics& analytics);

    /// Throws for parameters that are not flat. Debug builds send and check nothing.
    void track(std::string_view eventName, const Json& parameters) override;

private:
    bool debug_;
    std::shared_ptr<AppEventsPlugin> plugin_;
    std::shared_ptr<QZAnalytics*> linkReceiver_;  // the plugin may answer after this has gone
};

}  // namespace qz
