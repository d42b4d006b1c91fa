/*
 * Chooses between the screening and the rating screen by the remote entry settings, and pushes
 * either one under the same path.
 */
#include "qzkivolibrary/services/rating/QZContentFeedback.hpp"

#include <utility>

#include "qzkivolibrary/services/ServicesContext.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/services/contents/QZContentScreening.hpp"
#include "qzkivolibrary/services/rating/FeedbackSettings.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"

namespace qz {

std::shared_ptr<Screen> QZContentFeedback::pushAndStart(QZContentStack& stack, FeedbackParams params) const {
    return stack.pushContentAndStart(build(stack, std::move(params)), kPath);
}

std::shared_ptr<Screen> QZContentFeedback::build(QZContentStack& stack, FeedbackParams params) const {
    const auto& remote = services_.feedbackSettings.entry();
    if (remote.skipsScreening) {
        RatingParams rating;
        // The rating screen has no use for the stars themselves, so only the stylesheet that one
        // of them carries is passed on. The caller's title and feedback stylesheet matter to the
        // screening screen alone.
        if (params.stars && !remote.disableCustomStylesheet) {
            rating.stylesheet = customRatingStylesheet(*params.stars);
        }
        return std::make_shared<QZContentRating>(stack, services_, rating);
    }
    // Clears only the screening screen's own stylesheet; those inside the stars' actions are left
    // in params.
    if (remote.disableCustomStylesheet) params.stylesheet = {};
    return std::make_shared<QZContentScreening>(stack, services_, params);
}

}  // namespace qz
