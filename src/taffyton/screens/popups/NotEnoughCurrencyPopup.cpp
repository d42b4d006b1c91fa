/*
 * Each credit id maps to one row of a fixed table, and that row supplies the title, picture,
 * analytics label and the tuning field that holds the reward. The public constructor looks the row
 * up and hands it to the private one, which names the screen after it. The video button leads to
 * getFree, which gives the base popup a callback that pays, reports the event and returns a
 * thank-you message. The credit's change notification follows only when that message has finished
 * its exit.
 */
#include "taffyton/screens/popups/NotEnoughCurrencyPopup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/screens/popups/GenericPopup.hpp"

namespace taffyton {

// The views own no text, so a row may only point at strings that live as long as the program.
struct NotEnoughCurrencyPopup::Currency {
    std::string_view credit;
    std::string_view name;
    std::string_view shortName;
    std::string_view picture;
    // Names a field of the tuning rather than an amount, so the reward is read when it is paid.
    double VideoOfferTuning::*reward;
};

// The reference returned stays valid after the popup has gone, because the table is static. The
// callback in getFree relies on that.
const NotEnoughCurrencyPopup::Currency& NotEnoughCurrencyPopup::currencyOf(std::string_view credit) {
    static constexpr std::array<Currency, 2> kCurrencies{{
        {kCreditSoftCurrency, "Coins", "SC", "icon_notenoughcoins", &VideoOfferTuning::coinsPerVideoOffer},
        {kCreditHardCurrency, "Gems", "HC", "icon_notenoughgems", &VideoOfferTuning::gemsPerVideoOffer},
    }};
    const auto found = std::ranges::find(kCurrencies, credit, &Currency::credit);
    // Must come before the dereference, since end() points at no row.
    qz::check(found != kCurrencies.end(), "ERROR : NotEnoughCurrencyPopup : new - {} is no currency", credit);
    return *found;
}

// Needs the credit string only for the lookup; afterwards the popup uses the row's own view.
NotEnoughCurrencyPopup::NotEnoughCurrencyPopup(qz::QZContentStack& stack, const ScreenKit& kit,
                                               qz::QZAds& ads, VideoOfferManager& videoOffers,
                                               qz::QZCredits& credits, const VideoOfferTuning& tuning,
                                               Params params)
    : NotEnoughCurrencyPopup(stack, kit, ads, videoOffers, credits, tuning, currencyOf(params.credit)) {}

// Takes the resolved row because the base needs its short name before any member exists: coins
// give "Pop-up - Not Enough SC".
NotEnoughCurrencyPopup::NotEnoughCurrencyPopup(qz::QZContentStack& stack, const ScreenKit& kit,
                                               qz::QZAds& ads, VideoOfferManager& videoOffers,
                                               qz::QZCredits& credits, const VideoOfferTuning& tuning,
                                               const Currency& currency)
    : VideoOfferPopup(stack, kit, ads, videoOffers, *kit.stacks.popups,
                      {.rig = "ContentPopupNotEnoughCurrency.json",
                       .y = 0,
                       .screenName = fmt::format("Pop-up - Not Enough {}", currency.shortName),
                       .interstitialTag = "NotEnoughCurrency"}),
      currency_(currency),
      credits_(credits),
      tuning_(tuning) {}

void NotEnoughCurrencyPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    const auto& styles = popupStyles().text;
    body.image["currency"] = popupImage(currency_.picture);
    body.text["title"] = heading(fmt::format("Not Enough {}", currency_.name));
    body.text["text"] = paragraph("Would you like to get some more?", styles.title, 205);
    body.group["getfree"] = videoButton({.label = "Get free!\nWatch an Ad",
                                         .labelStyle = styles.buttonAdd,
                                         .labelWidth = 96,
                                         .action = [this] { getFree(); }});
}

// The callback captures references and the row but not the popup, so it does not depend on the
// popup being alive. The context, credits and tuning must outlive the video.
void NotEnoughCurrencyPopup::getFree() {
    showVideoOfferAndLeave(
        currency_.name, [&rigs = context(), &credits = credits_, &tuning = tuning_, &currency = currency_] {
            // Reads the field that the row points to: coinsPerVideoOffer for coins,
            // gemsPerVideoOffer for gems.
            const double value = tuning.*currency.reward;
            credits.addCredits(currency.credit, value);
            rigs.analytics.sendEventHit("Video Ads", "Not Enough Credits", currency.shortName, value);

            auto thanks =
                thankYouMessage(fmt::format("You got {} {} for watching this ad!", value, currency.name));
            // The credits were added before the message was made; only this notification waits for
            // its exit.
            thanks.callbacks.onExitComplete = [&] { rigs.bus.notify(kCreditChanged / currency.credit); };
            return thanks;
        });
}

}  // namespace taffyton
