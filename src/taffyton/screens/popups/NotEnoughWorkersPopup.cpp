/*
 * The presence of worker houses decides at construction between two faces: a notice to buy a
 * house, or an offer to end the cheapest construction for gems or a video. The chosen building is
 * held weakly, so each path locks it again and skips the hurry if it has gone. The gem path pays
 * first, closes the popup and then hurries the building, holding the saves all the while. The
 * video path hurries it in the callback given to the base popup.
 */
#include "taffyton/screens/popups/NotEnoughWorkersPopup.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

/// Null when nothing can be hurried.
Building* cheapestToHurry(const Park& park) {
    Building* cheapest = nullptr;
    for (Building* building : park.underConstruction()) {
        const auto cost = building->getHurryCost();
        // The test for a cost must come first, because an empty optional compares as less than any
        // value and would win. The strict comparison keeps the first of equals: costs of 5, 3 and
        // 3 pick the second building.
        if (cost && (!cheapest || cost < cheapest->getHurryCost())) cheapest = building;
    }
    return cheapest;
}

// A building without a clock never qualifies, and the limit is inclusive: with a maximum of 300
// and an end time of 1000, a current time of 700 passes and 699 does not.
bool isShortEnoughForVideo(const VideoOfferTuning& videoOffers, const Building& building) {
    const auto clock = building.clockValues();
    return clock && clock->endTime - clock->currentTime <= videoOffers.maxTimeForHurryInSeconds;
}

// Folds a vanished building and one without a hurry cost into the same empty result, so callers
// need a single test.
std::optional<double> hurryCostOf(const std::shared_ptr<Building>& building) {
    return building ? building->getHurryCost() : std::nullopt;
}

}  // namespace

// Settles hasWorkers before the base is built, since the choice of rig depends on it. It looks at
// houses, not at whether a worker is free.
NotEnoughWorkersPopup::NotEnoughWorkersPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                             VideoOfferManager& videoOffers, const VideoOfferTuning& tuning,
                                             qz::QZProducts& products, qz::QZShop& shop,
                                             qz::QZCredits& credits, Navigator& navigator, const Park& park)
    : NotEnoughWorkersPopup(stack, kit, ads, videoOffers, tuning, products, shop, credits, navigator, park,
                            !park.workerHouses().empty()) {}

NotEnoughWorkersPopup::NotEnoughWorkersPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                             VideoOfferManager& videoOffers, const VideoOfferTuning& tuning,
                                             qz::QZProducts& products, qz::QZShop& shop,
                                             qz::QZCredits& credits, Navigator& navigator, const Park& park,
                                             bool hasWorkers)
    : VideoOfferPopup(stack, kit, ads, videoOffers, *kit.stacks.popups,
                      {.rig = hasWorkers ? "ContentPopupBuildersBusy.json" : "ContentPopupNoBuilders.json",
                       .box = {240, 250},
                       .screenName = "Pop-up - Builders Busy",
                       .interstitialTag = "NotEnoughWorkers"}),
      hasWorkers_(hasWorkers),
      products_(products),
      shop_(shop),
      credits_(credits),
      navigator_(navigator),
      park_(park) {
    // Without builders there is no building on offer, no video and no gem counter.
    if (!hasWorkers) return;
    if (Building* building = cheapestToHurry(park)) {
        building_ = engine::weakFrom(*building);
        // Decided once; a building whose time runs down below the limit while the popup is open
        // does not bring the video in.
        canShowVideoOffer_ = isShortEnoughForVideo(tuning, *building);
    }
    // Shown even when no construction can be hurried.
    addGemCounter(credits);
}

void NotEnoughWorkersPopup::onPopupStart() {
    listenUntilStop(kUpdateAvailableWorkers, [this] {
        // The end of a video finishes the popup anyway, and may have a message to follow it.
        if (!isAwaitingVideo() && park_.hasFreeWorker()) finish();
    });
}

void NotEnoughWorkersPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    const auto& styles = popupStyles().text;
    // Returns early, so the gem and video slots are described only for the busy face.
    if (!hasWorkers_) {
        body.text["title"] = heading("No Builders!");
        body.text["text"] =
            paragraph("Buy a Gingerbread House to get more builders.", styles.description, 205);
        body.group["ok"] = button({.label = "Okay", .action = [this] { dismiss(); }});
        return;
    }
    body.text["title"] = heading("All Workers Busy!");
    body.text["text"] = paragraph("Complete a building and free up a builder?", styles.description, 205);
    // A function rather than a finished button, so the price is read when the button is made.
    body.group["getwithgems"] = [this](qz::QZSkeleton&) { return newGemButton(); };
    body.group["getfree"] = videoButton(
        {.label = "Free!\nWatch an Ad", .labelStyle = styles.smallText, .labelWidth = 100, .action = [this] {
             hurryWithVideo();
         }});
}

engine::NodePtr NotEnoughWorkersPopup::newGemButton() {
    const auto gemButton =
        newPopupButton(*this, {.image = popupStyles().button.purple, .action = [this] { hurryWithGems(); }});
    // With the building gone or no cost the price stays blank, and a press then does nothing.
    const auto cost = hurryCostOf(building_.lock());
    addGemPrice(context().style, *gemButton, cost ? fmt::to_string(*cost) : "", -2);
    return gemButton;
}

void NotEnoughWorkersPopup::hurryWithGems() {
    const auto building = building_.lock();
    const auto cost = hurryCostOf(building);
    // An empty cost also covers a null building, which makes the dereference below valid.
    if (!cost) return;
    // The building hurries once the popup has gone, and the price is written after its clock, so that a kill
    // in between never takes the gems without the hurry.
    auto paidWithTheHurry = std::make_shared<qz::QZCredits::HeldSaves>(credits_);
    if (!buyCustomProduct(products_, shop_, context().bus, building->progress()->clock.hurryProductName,
                          gems(*cost))) {
        // Leaving here destroys the only hold on the saves, and this popup is not finished.
        return navigator_.showNotEnoughCurrency(kCreditHardCurrency);
    }
    // The callback takes over the hold, so saves stay held until it has run. It is mutable because
    // it resets the captured pointer.
    finish([this, paidWithTheHurry = std::move(paidWithTheHurry)]() mutable {
        if (const auto hurried = building_.lock()) hurried->hurry();
        // Released right after the hurry instead of whenever the callback itself is destroyed.
        paidWithTheHurry.reset();
    });
}

void NotEnoughWorkersPopup::hurryWithVideo() {
    const auto building = building_.lock();
    if (!building) return;
    // The name is copied now, so the event can be reported even if the building has gone by the
    // end of the video. The popup itself is not captured.
    showVideoOfferAndLeave(
        "Hurry Worker", [&rigs = context(), weak = building_, name = building->prettyName()] {
            rigs.analytics.sendEventHit("Video Ads", "Building Hastes", name);
            if (const auto hurried = weak.lock()) hurried->hurry();
            return thankYouMessage("You got your building ready for watching this ad!", 220);
        });
}

}  // namespace taffyton
