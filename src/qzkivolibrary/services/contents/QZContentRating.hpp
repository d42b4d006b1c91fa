#pragma once

#include <string_view>

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/services/contents/Dialog.hpp"
#include "qzkivolibrary/services/rating/FeedbackSettings.hpp"

namespace qz {

inline const Signal<> kRatingScreenStarted{"QZContents", "QZRating", "start"};
inline const Signal<> kRatingScreenStopped{"QZContents", "QZRating", "stop"};

/// Asks the player to rate the app now, later or never, and posts the answer on the interaction bus.
class QZContentRating final : public Dialog {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZContents.QZContentRating.QZContentRating";
    using Params = RatingParams;

    QZContentRating(QZContentStack& stack, const ServicesContext& services, const Params& params = {});

private:
    void onDialogStart() override;
    void onPopInEnded() override { backKeyLock_.reset(); }
    void onDialogStop() override;

    void addButtons(const QZContentRatingStylesheet& stylesheet, const RateAlert& texts);
    [[nodiscard]] std::function<void()> actionOf(RatingButton button);
    void answer(RatingButton button);

    engine::Handle backKeyLock_;
};

}  // namespace qz
