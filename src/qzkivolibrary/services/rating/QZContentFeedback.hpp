#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/services/rating/FeedbackParams.hpp"

namespace qz {

class Screen;
struct ServicesContext;

/// The way into the feedback screens. It draws nothing itself: remote configuration decides whether the
/// player first votes on the screening screen, which is the default, or meets the rating screen at once.
class QZContentFeedback {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZContents.QZContentFeedback.QZContentFeedback";

    explicit QZContentFeedback(const ServicesContext& services) : services_(services) {}

    std::shared_ptr<Screen> pushAndStart(QZContentStack& stack, FeedbackParams params = {}) const;
    /// Makes the screen without pushing it.
    [[nodiscard]] std::shared_ptr<Screen> build(QZContentStack& stack, FeedbackParams params) const;

private:
    const ServicesContext& services_;
};

}  // namespace qz
