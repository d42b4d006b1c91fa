#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "taffyton/screens/popups/GenericPopup.hpp"
#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

class VideoOfferManager;

/// A popup with a button that earns something for watching a video. The popup may be gone by the time the
/// video ends, so what grants the reward must not capture it.
class VideoOfferPopup : public LayoutPopup {
protected:
    /// `videoOffers` plays the videos; the messages that answer them open on `messages`.
    VideoOfferPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                    VideoOfferManager& videoOffers, qz::QZContentStack& messages, Layout layout);

    /// Disabled unless there is a video on offer. `addLabels` is given the button's contents.
    [[nodiscard]] qz::AttachmentBuilder videoButton(PopupButton config,
                                                    std::function<void(engine::Group&)> addLabels = {});
    void refreshVideoButton();
    /// Whether the popup has anything to give for a video.
    [[nodiscard]] virtual bool canShowVideoOffer() const { return true; }

    /// Spends an offer, unless the last one's video has yet to end. Analytics knows it by `reward`.
    void showVideoOffer(std::string_view reward, std::function<void(bool completed)> onEnd);
    /// Likewise, and finishes when the video ends. If it was watched, `grant` runs first, and the message
    /// that it answers follows the popup.
    void showVideoOfferAndLeave(std::string_view reward, std::function<GenericPopup::Params()> grant);

    /// From the button's press until the reward has been granted.
    [[nodiscard]] bool isAwaitingVideo() const { return awaitingVideo_; }

private:
    VideoOfferManager& videoOffers_;
    qz::QZContentStack& messages_;
    std::shared_ptr<qz::ButtonBasic> videoOfferButton_;
    bool awaitingVideo_ = false;
};

}  // namespace taffyton
