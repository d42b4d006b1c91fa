#pragma once

#include "engine/native/PluginRegistry.hpp"
#include "qzkivolibrary/core/Json.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace qz {

/// How the folders beneath analytics send it their events.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void sendEventHit(std::string_view category, std::string_view action, std::string_view label = {},
                              std::optional<double> value = std::nullopt) = 0;
    /// `parameters` is a flat record of numbers, texts and truth values.
    virtual void logEvent(std::string_view name, const Json& parameters) = 0;
};

/// Stands in the core's context from the start, and passes each event on to the services connected by then.
class AnalyticsRelay final : public AnalyticsSink {
public:
    /// Connects the sink among the plugins, if the host has put one there.
    explicit AnalyticsRelay(const engine::PluginRegistry& plugins) {
        if (const auto plugin = plugins.find<AnalyticsSink>()) connect(*plugin);
    }

    /// The receiver must last as long as events are sent.
    void connect(AnalyticsSink& receiver) { receivers_.push_back(&receiver); }

    void sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                      std::optional<double> value) override {
        for (auto* receiver : receivers_) receiver->sendEventHit(category, action, label, value);
    }

    void logEvent(std::string_view name, const Json& parameters) override {
        for (auto* receiver : receivers_) receiver->logEvent(name, parameters);
    }

private:
    std::vector<AnalyticsSink*> receivers_;
};

}  // namespace qz
