#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/services/analytics/Tracker.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// What the web-analytics client of a Windows Phone build is started with.
struct GAClientSettings {
    bool testMode = false;
    bool debugOutput = false;
    std::string testPropertyId{};
    std::string propertyId{};
    std::string appName{};
    std::string appVersion{};
    /// Nothing when the device gave no anonymous id.
    std::optional<std::string> clientId{};
};

/// The platform's web-analytics client package, as the app's native part registers it. Absent on the desktop.
class GAClient {
public:
    virtual ~GAClient() = default;

    virtual void initialize(const GAClientSettings& settings) = 0;
    virtual void sendView(std::string_view screenName) = 0;
    virtual void sendEvent(std::string_view category, std::string_view action, std::string_view label,
                           std::optional<double> value) = 0;
    virtual void sendSocial(std::string_view network, std::string_view target, std::string_view action) = 0;
    virtual void sendTiming(double value, std::string_view category, std::string_view name,
                            std::string_view label) = 0;
    virtual void sendException(std::string_view description, bool isFatal) = 0;
};

/// The web-analytics tracker of builds for the Microsoft store, over the platform's client. Hits go only
/// while this device is in the sample (error hits always go); the draw for a sample rate is kept in
/// "CurrentSampleRate.json" and made again only for another rate.
class QZGAWrapper final : public Tracker {
public:
    static constexpr std::string_view kSampleFile = "CurrentSampleRate.json";

    /// Without a client, nothing is sent.
    QZGAWrapper(engine::Engine& engine, std::shared_ptr<GAClient> client);

    void newTracker(std::string_view propertyId) override;
    void setScreenName(std::string_view screenName) override;
    void sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                      std::optional<double> value) override;
    void sendSocialHit(std::string_view network, std::string_view action, std::string_view target) override;
    void sendTimingHit(std::string_view category, double value, std::string_view name,
                       std::string_view label) override;
    void sendErrorHit(std::string_view description) override;
    void setSampleRate(double percentage) override;

    [[nodiscard]] bool isCollecting() const { return collecting_; }

private:
    [[nodiscard]] bool sends() const { return client_ && collecting_; }

    engine::Engine& engine_;
    std::shared_ptr<GAClient> client_;
    bool collecting_ = true;
};

}  // namespace qz
