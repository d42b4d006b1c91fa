#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

class QZTagsManager;
struct UiContext;

enum class RatingButton { Later, Cancel, Rate };

/// What remote configuration changes about the feedback screens. Each table is read when it is first needed
/// and then stands for the run. A field that is missing or of another type keeps its default.
class FeedbackSettings {
public:
    struct Entry {
        bool skipsScreening = false;
        bool disableCustomStylesheet = false;
    };

    struct Rating {
        std::vector<RatingButton> buttonsOrder{RatingButton::Later, RatingButton::Cancel, RatingButton::Rate};
        RatingButton backKey = RatingButton::Later;
        RateAlert texts{};
    };

    struct Screening {
        struct StarChange {
            std::optional<std::string> label{};
            std::optional<StarAction> action{};
        };

        std::optional<std::string> message{};
        std::optional<std::vector<StarChange>> starsConfig{};
        /// Translated once.
        std::string thanksMessage{};
    };

    FeedbackSettings(const UiContext& ui, const QZTagsManager& tags, RateAlert defaultTexts);

    [[nodiscard]] const Entry& entry();
    [[nodiscard]] const Rating& rating();
    [[nodiscard]] const Screening& screening();

    /// Text by text: the remote one, else the caller's, else the configuration's.
    [[nodiscard]] RateAlert ratingTexts(const RateAlert& callers);
    /// The remote stars, filled in from the caller's. One that is still without a label or an action is left
    /// out.
    [[nodiscard]] std::vector<Star> stars(std::vector<Star> callers);

private:
    [[nodiscard]] Json remoteTable(const std::string& name) const;

    const UiContext& ui_;
    const QZTagsManager& tags_;
    RateAlert defaultTexts_;
    std::optional<Entry> entry_;
    std::optional<Rating> rating_;
    std::optional<Screening> screening_;
};

/// The texts in a record; those that it lacks are left empty.
[[nodiscard]] RateAlert parseRateAlert(const Json& record);

}  // namespace qz
