/*
 * Trades a watched video for a reward, for popups that derive from this one. The button is made
 * when the rig asks for it, and a press leads to showVideoOffer, which lets one video run at a
 * time. What follows the video is written to work whether or not the popup still exists.
 */
#include "taffyton/screens/popups/VideoOfferPopup.hpp"

#include <string>
#include <utility>

#include "taffyton/progression/VideoOfferManager.hpp"

namespace taffyton {

VideoOfferPopup::VideoOfferPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                 VideoOfferManager& videoOffers, qz::QZContentStack& messages, Layout layout)
    : LayoutPopup(stack, kit, ads, std::move(layout)), videoOffers_(videoOffers), messages_(messages) {}

qz::AttachmentBuilder VideoOfferPopup::videoButton(PopupButton config,
                                                   std::function<void(engine::Group&)> addLabels) {
    // The button does not exist until this builder has run, and refreshVideoButton dereferences
    // it, so nothing may refresh before then.
    return [this, config = std::move(config), addLabels = std::move(addLabels)](qz::QZSkeleton&) {
        videoOfferButton_ = newPopupButton(*this, config);
        if (addLabels) addLabels(contentsOf(*videoOfferButton_));
        refreshVideoButton();
        return videoOfferButton_;
    };
}

void VideoOfferPopup::refreshVideoButton() {
    setButtonEnabled(*videoOfferButton_, canShowVideoOffer() && videoOffers_.hasVideoOffer());
}

void VideoOfferPopup::showVideoOffer(std::string_view reward, std::function<void(bool completed)> onEnd) {
    // exchange returns the old value while setting the flag: the first press gets false and goes
    // on, a second gets true and stops here.
    if (std::exchange(awaitingVideo_, true)) return;
    const auto answer = [weak = engine::weakFrom(*this), onEnd = std::move(onEnd)](bool completed) {
        // Runs before the flag is cleared, so isAwaitingVideo still holds while the reward is
        // granted, and runs even if the popup is gone.
        onEnd(completed);
        if (const auto popup = weak.lock()) popup->awaitingVideo_ = false;
    };
    videoOffers_.showVideoOffer(answer, {.reward = std::string(reward)});
}

void VideoOfferPopup::showVideoOfferAndLeave(std::string_view reward,
                                             std::function<GenericPopup::Params()> grant) {
    showVideoOffer(reward, [&messages = messages_, kit = kit(), weak = engine::weakFrom(*this),
                            grant = std::move(grant)](bool completed) {
        Callback thank;
        if (completed) {
            // grant runs here, as the capture is initialised, so the reward is given before the
            // popup leaves; only the message waits.
            thank = [&messages, kit, thanks = grant()] { showMessage(messages, kit, thanks); };
        }

        // An active popup finishes even when the video was broken off, then with an empty
        // follow-up. Otherwise there is nothing to finish, and the message opens directly.
        if (const auto popup = weak.lock(); popup && popup->isActive()) {
            popup->finish(thank);
        } else if (thank) {
            thank();
        }
    });
}

}  // namespace taffyton
