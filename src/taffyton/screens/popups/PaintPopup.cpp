/*
 * Recolours one building and tops up the paint buckets that this costs. The building is held
 * weakly and shown through a separate preview skeleton, and paint gives both the same colour.
 * Buckets come from a pack bought with gems or from a video, each ending in a shop purchase after
 * which refresh reads the stock again. A repaint costs one bucket and a reset none. The last of
 * these two actions is reported once, when the popup stops.
 */
#include "taffyton/screens/popups/PaintPopup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {
namespace {

constexpr double kPreviewSide = 120;
constexpr double kStockMaxWidth = 46;

// The two lines of a button that gives buckets.
constexpr double kUpperLineY = -11;
constexpr double kLowerLineY = 6;

// Labels and messages take the number from the product itself, so they follow what the pack gives.
double bucketsIn(const qz::Product& pack) {
    return pack.purchasedCreditsOfType(kCreditPaintBucket);
}

}  // namespace

// The gem pack is copied because it is renamed below, while the video pack is used as the
// catalogue has it. The copy dereferences the product at once, so the gem pack must exist in the
// catalogue.
PaintPopup::PaintPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                       VideoOfferManager& videoOffers, qz::QZProducts& products, qz::QZShop& shop,
                       qz::QZCredits& credits, Navigator& navigator, Params params)
    : VideoOfferPopup(
          stack, kit, ads, videoOffers, *kit.stacks.popups,
          {.rig = "ContentPopupPaint.json", .box = {240, 280}, .screenName = "Pop-up - Painting"}),
      building_(engine::weakFrom(params.building)),
      prettyName_(params.building.prettyName()),
      bucketPackProduct_(std::make_shared<qz::Product>(*products.getProduct(kProductPaintBucketPack))),
      videoOfferProduct_(products.getProduct(kProductPaintBucketVideoOfferPack)),
      displaySkeleton_(newBuildingPreview(kit.rigs, *params.building.config(), params.building.colorIndex(),
                                          params.building.decorationSkin())),
      products_(products),
      shop_(shop),
      credits_(credits),
      navigator_(navigator) {
    // The name lets the purchase listener recognise this popup's own pack. For a building called
    // Bakery it is "Bought Paint Buckets for : Bakery".
    bucketPackProduct_->name = "Bought Paint Buckets for : " + prettyName_;
    gameObject_insert(*displaySkeleton_);
    addGemCounter(credits);
}

void PaintPopup::onPopupStart() {
    // Reacts to the gem pack only; the video and repaint paths refresh the stock themselves.
    listenUntilStop(qz::kNotificationDidBuy, [this](const qz::Product& product) {
        if (product.name == bucketPackProduct_->name) refresh();
    });
}

// Only the last action counts: three repaints followed by a reset send a single "Reset to
// Default". Nothing is sent if neither button was used.
void PaintPopup::onPopupStop() {
    ads().showInterstitialIfNoCredits("Paint");
    if (!lastAction_.empty()) context().analytics.sendEventHit("Painting", lastAction_, prettyName_);
}

void PaintPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    const PopupsStylesheet& styles = popupStyles();
    body.text["title"] = heading("Paint Workshop");
    // The preview, stock and pack button are given as functions that build their nodes on request.
    body.group["building"] = [this](qz::QZSkeleton&) { return newPreview(); };
    body.group["amount"] = [this](qz::QZSkeleton&) { return newStock(); };
    body.group["getbucketwithgems"] = [this](qz::QZSkeleton&) { return newPackButton(); };
    body.group["getbucketfree"] = videoButton(
        {.image = styles.button.rainbow, .action = [this] { watchVideo(); }},
        [this](engine::Group& contents) {
            addBucketsLabel(contents, *videoOfferProduct_);
            contents.insert(context().style.newText(
                {.label = "Watch an Ad", .style = popupStyles().text.buttonAddSmall, .y = kLowerLineY}));
        });
    body.group["reset"] = button({.image = styles.button.orangeLong,
                                  .label = "Reset to Default",
                                  .labelStyle = styles.text.bucketLabel,
                                  .action = [this] { reset(); }});
    body.group["repaint"] =
        button({.label = "Re-paint", .labelStyle = styles.text.paint, .action = [this] { repaint(); }});
}

// Places the skeleton made in the constructor instead of a new one, so that paint reaches the one
// on show.
engine::NodePtr PaintPopup::newPreview() {
    const auto preview = engine::makeNode<engine::Group>(display());
    const auto [width, height] = displaySkeleton_->declaredSize();
    preview->insert(displaySkeleton_)->setY(15);
    // Only ever shrinks, and keeps the proportions: 240 by 160 gives the least of 1, 0.5 and 0.75,
    // so 0.5, while 100 by 80 stays at 1.
    displaySkeleton_->setScale(std::min({1.0, kPreviewSide / width, kPreviewSide / height}));
    return preview;
}

engine::NodePtr PaintPopup::newStock() {
    const auto stock = engine::makeNode<engine::Group>(display());
    amountText_ = stock->insert(
        context().style.newText({.style = popupStyles().text.paintAmount, .x = -17, .anchorX = 0}));
    // The text is created without a label, so it has to be filled here.
    refreshStock();
    return stock;
}

engine::NodePtr PaintPopup::newPackButton() {
    const auto pack = newPopupButton(
        *this,
        {.image = popupStyles().button.rainbow, .sound = sounds().purchase, .action = [this] { buyPack(); }});
    addBucketsLabel(contentsOf(*pack), *bucketPackProduct_);
    addGemPrice(context().style, *pack,
                fmt::to_string(bucketPackProduct_->chargedCreditsOfType(kCreditHardCurrency)), kLowerLineY);
    return pack;
}

void PaintPopup::addBucketsLabel(engine::Group& contents, const qz::Product& pack) const {
    contents.insert(context().style.newText({.label = fmt::format("{} Buckets", bucketsIn(pack)),
                                             .style = popupStyles().text.bucketLabel,
                                             .y = kUpperLineY}));
}

// Needs the text node that newStock creates. The text is set before the scale because the scale
// depends on its width: 92 wide gives 46 / 92 = 0.5, and 40 wide stays at 1.
void PaintPopup::refreshStock() {
    amountText_->setText(fmt::format("x{}", credits_.getCredits(kCreditPaintBucket)));
    amountText_->setScale(std::min(1.0, kStockMaxWidth / amountText_->width()));
}

void PaintPopup::refresh() {
    // A late callback may still lock the weak pointer after the popup's life has ended, so the
    // state is checked as well.
    if (gameObject_state() == qz::LifeState::Dead) return;
    refreshStock();
    refreshVideoButton();
}

// Does not touch the stock label; the purchase listener does that once the pack is bought.
void PaintPopup::buyPack() {
    if (products_.hasEnoughChargedCredits(*bucketPackProduct_)) {
        shop_.buy(bucketPackProduct_);
    } else {
        navigator_.showNotEnoughCurrency(kCreditHardCurrency);
    }
}

void PaintPopup::watchVideo() {
    // Held weakly because the video and the message after it may outlast the workshop.
    const auto refreshWorkshop = [weak = engine::weakFrom(*this)] {
        if (const auto workshop = weak.lock()) workshop->refresh();
    };
    // Everything the callback needs is captured without the popup, with the kit copied, so the
    // buckets are still given if the workshop has gone.
    showVideoOffer("Paint Buckets", [&rigs = context(), kit = kit(), &shop = shop_, pack = videoOfferProduct_,
                                     name = prettyName_, refreshWorkshop](bool completed) {
        // An unfinished video gives no buckets, but the workshop is still refreshed.
        if (!completed) return refreshWorkshop();
        shop.buy(pack);
        rigs.analytics.sendEventHit("Video Ads", "Paintings", name);

        auto thanks =
            thankYouMessage(fmt::format("You got {} Paint Buckets for watching this ad!", bucketsIn(*pack)));
        thanks.onClose = [&rigs, &sounds = kit.sounds] { rigs.audio.playSound(sounds.menu.buttonGeneric); };
        // The buckets are already bought here; the workshop shows them when the message has gone.
        thanks.callbacks.onExitComplete = refreshWorkshop;
        showMessage(*kit.stacks.popups, kit, std::move(thanks));
    });
}

// The new index adds between 1 and kColorCount - 1 to the old one and wraps, so it cannot land on
// the same colour. With five colours, index 3 and a draw of 4 give 7 % 5 = 2.
void PaintPopup::repaint() {
    const auto building = building_.lock();
    if (!building) return;
    // Set before the payment, so an attempt without buckets is reported too.
    lastAction_ = "Paint";
    // Lives until the method returns, which keeps the spent bucket from being saved before the new
    // colour is set.
    const auto paidWithTheColour = credits_.holdSaves();
    if (!buyCustomProduct(products_, shop_, context().bus, "Paint", {kCreditPaintBucket, 1},
                          /*disableAnalytics=*/true)) {
        // Nothing has been painted at this point, so the building and preview keep their colour.
        return showMessage(*kit().stacks.popups, kit(),
                           sadMessage("We're out of buckets!",
                                      "Boss, we can't paint without buckets! Buy some more, please!"));
    }
    // Any colour but the one that it has.
    paint(*building,
          (building->colorIndex() + context().engine.random.integer(1, kColorCount - 1)) % kColorCount);
    context().audio.playSound(sounds().applyPaint);
    refreshStock();
}

// Index 0 is the default colour, and no bucket is charged.
void PaintPopup::reset() {
    lastAction_ = "Reset to Default";
    if (const auto building = building_.lock()) paint(*building, 0);
}

// Both must change together, or the preview would no longer match the building.
void PaintPopup::paint(Building& building, int colorIndex) {
    building.paint(colorIndex);
    paintRig(*displaySkeleton_, colorIndex);
}

}  // namespace taffyton
