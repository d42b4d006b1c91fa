#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/ServicesConfig.hpp"
#include "qzkivolibrary/storage/Save.hpp"

namespace qz {

class QZContentStack;
class QZSettingsFile;
struct ServicesContext;

/// Remembers whether the player has rated or declined this version, and until then asks for feedback on a
/// date, a count of uses, or the game's own events.
class QZRating {
public:
    /// Forgets the answers of an older version.
    QZRating(const ServicesContext& services, QZSettingsFile& settings, QZRatingConfig config);
    QZRating(const QZRating&) = delete;
    QZRating& operator=(const QZRating&) = delete;

    /// Keeps the value, or without one counts the event, and then checks the conditions.
    std::optional<std::string> logEvent(const std::string& name, std::optional<double> value = {});
    /// Answers the condition that opened the feedback screen: "kEventDays", "kEventUses" or an event's name.
    std::optional<std::string> checkConditionsAndDisplay();
    void displayFeedbackAlert();

    /// Opens the store, and records a rating if it did.
    void rate();
    void cancelRate();
    [[nodiscard]] bool didRate() const { return status_.rated; }
    [[nodiscard]] bool didCancel() const { return status_.canceled; }

    // These are saved with the settings' next save.
    void reset();
    void resetEvent(std::string_view name);
    void resetDaysEvent();

private:
    struct Status {
        bool rated = false;
        bool canceled = false;
        std::optional<double> version{};
        std::optional<double> promptTime{};
        /// The uses and the custom events.
        std::map<std::string, double, std::less<>> counts{};

        [[nodiscard]] static Status parse(const Json& record);
        [[nodiscard]] Json toJson() const;
    };

    [[nodiscard]] std::optional<std::string> conditionThatHolds() const;
    void recordAnswer(bool Status::*answer);
    void store(Save when);

    const ServicesContext& services_;
    QZSettingsFile& settings_;
    QZRatingConfig config_;
    Status status_;
    std::weak_ptr<QZContentStack> contentStack_;
    std::vector<engine::Handle> listeners_;
};

}  // namespace qz
