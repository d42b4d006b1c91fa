#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/storage/tags/TagsSource.hpp"

namespace engine {
class Http;
}

namespace qz {

struct CoreContext;
class QZNativeInfo;
class QZNativePluginLoader;
class TableStore;

/// The native side of the analytics channel. Parameters travel as the text of a JSON object.
class QZNOmniata {
public:
    static constexpr std::string_view kName = "QZNOmniata";
    /// Gets the channel's contents as JSON text, or nothing.
    using ChannelCallback = std::function<void(const std::optional<std::string>& contents)>;

    virtual ~QZNOmniata() = default;

    virtual void initialize(std::string_view apiKey, std::string_view userId,
                            std::string_view organization) = 0;
    virtual void track(std::string_view eventName, std::string_view parameters) = 0;
    virtual void trackLoad(std::string_view parameters) = 0;
    virtual void requestChannel(double channelId) = 0;
    virtual void setChannelCallback(ChannelCallback callback) = 0;
    virtual void enablePushNotifications(std::string_view deviceToken) = 0;
};

struct QZOmniataConfig {
    /// By environment ("development", "production"), then by store name. Absent, the module is off.
    std::optional<std::map<std::string, PerStoreTable<std::string>, std::less<>>> apiKey{};
    /// By store name.
    PerStoreTable<double> channelId{};
};

/// Sends every logged event to the analytics channel, with a load at each start and resume and an alias once
/// an install, and serves the channel's saved data to remote configuration. Without an API key for this build
/// it is off: it sends nothing and never has channel data.
class QZOmniata final : public EventModule, public TagsSource {
public:
    static constexpr std::string_view kChannelFile = "QZOmniataChannelSavedData.json";
    static constexpr std::string_view kAliasFile = "QZOmniataAliasEvent.json";
    static constexpr std::string_view kOrganization = "quillmarkgames";

    /// Adds itself to the event modules of `analytics`.
    QZOmniata(const CoreContext& core, const QZNativePluginLoader& loader, const QZNativeInfo& nativeInfo,
              TableStore& store, QZAnalytics& analytics, QZOmniataConfig config);
    QZOmniata(const QZOmniata&) = delete;
    QZOmniata& operator=(const QZOmniata&) = delete;
    ~QZOmniata() override;

    [[nodiscard]] bool isOn() const { return on_; }

    /// Throws for parameters that are not a flat record.
    void track(std::string_view eventName, const Json& parameters) override;
    void trackLoad(const Json& userParameters);
    void enablePushNotifications(std::string_view deviceToken);

    /// Reads the data saved at the last arrival, and asks for the channel now and at every resume.
    void initGTM() override;
    [[nodiscard]] bool hasLoadedData() const override { return channelData_ != nullptr; }
    [[nodiscard]] std::shared_ptr<const Json> getCurrentChannelData() const { return channelData_; }
    [[nodiscard]] std::shared_ptr<const Json> getTable(const std::string& key) override;
    [[nodiscard]] std::optional<std::string> getString(const std::string& key) override;
    [[nodiscard]] std::optional<double> getNumber(const std::string& key) override;
    [[nodiscard]] std::optional<bool> getBoolean(const std::string& key) override;

private:
    void initialize(const QZOmniataConfig& config);
    void onChannel(const std::optional<std::string>& contents);
    void sendAlias();
    [[nodiscard]] const Json* channelValue(const std::string& key) const;

    const CoreContext& core_;
    const QZNativeInfo& nativeInfo_;
    TableStore& store_;
    PerStoreTable<double> channelIds_;
    std::shared_ptr<QZNOmniata> plugin_;
    std::shared_ptr<QZOmniata*> self_;  // the channel callback's way back, cleared by the destructor
    std::shared_ptr<const Json> channelData_;
    QZAnalytics& analytics_;
    bool on_ = false;
    std::vector<engine::Handle> listeners_;
};

/// The analytics channel over HTTP, for a desktop whose build names the service's address: events and loads
/// are posted as JSON to "<address>/event", and the channel is fetched from "<address>/channel/<id>".
class OmniataOverHttp final : public QZNOmniata {
public:
    OmniataOverHttp(engine::Http& http, std::string address);

    void initialize(std::string_view apiKey, std::string_view userId, std::string_view organization) override;
    void track(std::string_view eventName, std::string_view parameters) override;
    void trackLoad(std::string_view parameters) override;
    void requestChannel(double channelId) override;
    void setChannelCallback(ChannelCallback callback) override { channelCallback_ = std::move(callback); }
    void enablePushNotifications(std::string_view deviceToken) override;

private:
    void post(std::string_view type, const Json& fields);

    engine::Http& http_;
    std::string address_;
    std::string apiKey_;
    std::string userId_;
    std::string organization_;
    ChannelCallback channelCallback_;
    std::vector<engine::Handle> requests_;
};

}  // namespace qz
