/*
 * Supplies the stars used by default and picks the rating stylesheet out of a list of stars.
 */
#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

std::vector<Star> defaultStars() {
    return {{"QZFeedback Star1 Label", ThankAction{}},
            {"QZFeedback Star2 Label", ThankAction{}},
            {"QZFeedback Star3 Label", ThankAction{}},
            {"QZFeedback Star4 Label", RateAction{}},
            {"QZFeedback Star5 Label", RateAction{}}};
}

// Stars with another action, and rate actions that leave the stylesheet at its default, are passed
// over. If stars 4 and 5 both bring one, star 4 wins.
StylesheetRef<QZContentRatingStylesheet> customRatingStylesheet(const std::vector<Star>& stars) {
    for (const Star& star : stars) {
        const auto* rate = std::get_if<RateAction>(&star.action);
        if (rate && !std::holds_alternative<std::monostate>(rate->params.stylesheet)) {
            return rate->params.stylesheet;
        }
    }
    return {};
}

}  // namespace qz
