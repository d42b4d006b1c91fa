/*
 * Turns errors and analytics into plain strings that a test can compare, and captures what an
 * action prints to standard output.
 */
#include "support/RecordingSinks.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace qz::test {

void RecordingErrorSink::onErrorHit(std::string_view description, std::string_view /*traceback*/) {
    messages.emplace_back(description);
}

void RecordingErrorSink::onSafeCallError(std::string_view message, std::string_view /*traceback*/) {
    messages.push_back(fmt::format("(safecall) {}", message));
}

void RecordingAnalytics::sendEventHit(std::string_view category, std::string_view action,
                                      std::string_view label, std::optional<double> value) {
    // The value and its slash come only when there is one: "shop/buy/gem/2.5", or else
    // "shop/buy/gem".
    hits.push_back(
        fmt::format("{}/{}/{}{}", category, action, label, value ? fmt::format("/{}", *value) : ""));
}

void RecordingAnalytics::logEvent(std::string_view name, const Json& parameters) {
    events.push_back(fmt::format("{} {}", name, encodeJson(parameters)));
}

std::string printedBy(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    try {
        action();
    } catch (...) {
        // Ends the capture also when the action throws, since GoogleTest allows one capture of
        // standard output at a time and the next would abort.
        testing::internal::GetCapturedStdout();
        throw;
    }
    return testing::internal::GetCapturedStdout();
}

}  // namespace qz::test
