#pragma once

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qz::test {

/// For a test that needs no whole library. Errors caught by `safeCall` begin with "(safecall) ".
class RecordingErrorSink final : public ErrorSink {
public:
    std::vector<std::string> messages;

private:
    void onErrorHit(std::string_view description, std::string_view traceback) override;
    void onSafeCallError(std::string_view message, std::string_view traceback) override;
};

class RecordingAnalytics final : public AnalyticsSink {
public:
    std::vector<std::string> hits;    ///< "category/action/label", then "/value" when there is one
    std::vector<std::string> events;  ///< the name, a blank and the parameters as JSON

    void sendEventHit(std::string_view category, std::string_view action, std::string_view label,
                      std::optional<double> value) override;
    void logEvent(std::string_view name, const Json& parameters) override;
};

/// What the action writes to standard output.
std::string printedBy(const std::function<void()>& action);

}  // namespace qz::test
