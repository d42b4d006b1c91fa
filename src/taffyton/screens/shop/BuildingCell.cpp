/*
 * Shows one building in the shop, with its preview, count, build time and price, and handles a tap
 * on it. The constructor fills the rig from the shop entry, so the texts show the state at that
 * moment. A tap either places the building in the park and closes the shop, or opens a popup that
 * tells what is lacking. limitCanGrow serves both the count label and the tap, which keeps the two
 * in agreement.
 */
#include "taffyton/screens/shop/BuildingCell.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/progression/NewItemAlert.hpp"
#include "taffyton/screens/popups/NotEnoughPopups.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/Signals.hpp"

namespace taffyton {
namespace {

// An upper bound, so that small buildings are not blown up to fill the window.
constexpr double kLargestPreviewScale = 0.56;
constexpr double kPreviewSide = 72;
constexpr double kPreviewFloorY = 12;

/// The building on its floor, scaled to fit the cell's window. It lives as long as `cellRig` does.
engine::NodePtr newPreview(const qz::SkeletalContext& rigs, const ShopEntry& entry, qz::QZSkeleton& cellRig) {
    const BuildingType type = entry.building.type;
    const auto preview = engine::makeNode<OwnColorsGroup>(rigs.engine.display);
    const auto floor = preview->insert(newFloor(rigs, 3));

    qz::SkeletonConfig config = buildingRigConfig(rigs, entry.building);
    // The entry is captured by value, as the callback runs when the rig starts, which may be after
    // the caller's entry is gone.
    config.callbacks.onStart = [entry, type](qz::QZSkeleton& rig) {
        if (entry.isSilhouette()) rig.setColor(engine::Color::grey(0.1));
        if (entry.costsGems()) rig.setAnimationByName("idle", type != BuildingType::Resource);
        paintRig(rig, 0);
    };
    const auto building = preview->add<qz::QZSkeleton>(rigs, std::move(config));

    const engine::Size size = building->declaredSize();
    // The longer side is fitted to 72, up to the cap: a building of 200 by 100 gets 72 / 200 =
    // 0.36, while one of 100 by 80 would get 0.72 and is held at 0.56.
    const double scale = std::min(kLargestPreviewScale, kPreviewSide / std::max(size.width, size.height));
    const bool isStand = type == BuildingType::ProductiveLite;
    floor->setScale(scale);
    floor->setY(kPreviewFloorY);
    // A stand is drawn half as large again as the fit allows, up to 0.84, and at y = 0 instead of
    // on the floor's line. The floor keeps the plain scale.
    building->setScale(isStand ? scale * 1.5 : scale);
    building->setY(isStand ? 0 : kPreviewFloorY);
    cellRig.gameObject_insert(*building);
    return preview;
}

}  // namespace

// The members are set before the body runs, which matters because countLabel and the attachment
// builders read config_ and services_.
BuildingCell::BuildingCell(const ScreenKit& screens, const Services& services, const ShopEntry& config,
                           const qz::DragController& pager)
    : ShopCell(screens.rigs, screens.stacks), screens_(screens), services_(services), config_(config) {
    const BuildingConfig& building = config.building;
    const auto& text = shopStyles().text;
    qz::CustomAttachmentConfigs attachments{
        .group = {{"btbuy", [this](qz::QZSkeleton&) { return newPriceButton(); }},
                  {"itembuildingicon",
                   [this](qz::QZSkeleton& rig) { return newPreview(screens_.rigs, config_, rig); }}},
        .text = {
            {"itemname",
             {.label = std::string(config.isSilhouette() ? "???" : building.prettyName),
              .style = text.cellTile,
              .width = 85,
              .align = qz::TextAlign::Center}},
            {"builttitle", {.label = "Built:", .style = text.cellBuiltText}},
            {"builtnumber", {.label = countLabel(), .style = text.cellDescription}},
            {"time", {.label = newShopTimeLabel(building.buildTimeInSeconds), .style = text.cellDescription}},
            {"requires", {.label = "Requires  ", .style = text.cellRequiresText}},
            {"levelnumber",
             {.label = std::to_string(building.unlockXPLevel), .style = text.cellLevelNumber}}}};
    // Both rigs are given the same attachments, so a name that is changed here has to match in the
    // two of them.
    const auto contents =
        addButton(config.locked ? "ContentShopItemBuildingLocked.json" : "ContentShopItemBuilding.json",
                  std::move(attachments), pager);

    const engine::Color& currencyColor = config.costsGems() ? colors::kHolderPurple : colors::kHolderGreen;
    // Being locked outweighs the currency: the holder is then grey, whether the price is in gems
    // or not.
    setHolderColor(config.locked ? colors::kHolderGray : currencyColor);

    NewItemAlert& alert =
        building.type == BuildingType::ProductiveLite ? services.newStandAlert : services.newBuildingAlert;
    // Making the cell is what marks the building as seen, even if it is locked and never tapped.
    // The badge therefore appears on the cell for which markSeen answers true.
    if (alert.markSeen(building)) {
        contents->insert(screens.rigs.style.newImage(shopStyles().image.notification))
            ->setPosition({-44, -78});
    }
}

// Lets others find this cell by its building's id. The answer is a bare pointer, so it must not be
// given once the cell has stopped.
void BuildingCell::onStart() {
    listenUntilStop(kShopCellQuery / config_.building.id, [this] { return this; });
}

// Only resource buildings can gain a higher limit, and only until the castle reaches its top
// level.
bool BuildingCell::limitCanGrow() const {
    return config_.building.type == BuildingType::Resource && services_.castle.level() < kMaxCastleLevel;
}

// A resource building at 2 of 2 still reads "2/2" while the castle can be raised, and "max!" once
// it cannot. Other types read "max!" as soon as they reach their limit.
std::string BuildingCell::countLabel() const {
    if (config_.isAtLimit() && !limitCanGrow()) return "max!";
    return fmt::format("{}/{}", config_.amount, config_.maxAmount);
}

engine::NodePtr BuildingCell::newPriceButton() const {
    const ContentShopStylesheet& styles = shopStyles();
    const qz::ImageStyle& currencyButton = config_.costsGems() ? styles.button.purple : styles.button.green;
    const Amount price = config_.price();
    qz::QZStyle& style = screens_.rigs.style;

    auto group = engine::makeNode<engine::Group>(display());
    group->insert(style.newImage(config_.locked ? styles.button.locked : currencyButton));
    const auto amount = group->insert(style.newText(
        {.label = fmt::format("{}", price.quantity), .style = styles.text.priceCredit, .x = -10, .y = -2}));
    // Keeps a price with many digits from running into the currency icon on its right.
    squeezeTo(*amount, 58);
    group->insert(style.newImage(styles.iconOf(price.credit)))->setPosition({34, -1});
    return group;
}

// The lock is checked first, so a locked building never gets as far as the limit. At a limit that
// cannot grow, no popup opens and nothing is placed.
void BuildingCell::onTapped() {
    screens_.rigs.audio.playSound(screens_.sounds.menu.buttonGeneric);
    qz::QZContentStack& popups = *screens_.stacks.shopPopups;
    if (config_.locked) {
        popups.pushContentAndStart<NotEnoughXPLevelPopup>(screens_, services_.ads);
    } else if (!config_.isAtLimit()) {
        createBuilding();
    } else if (limitCanGrow()) {
        popups.pushContentAndStart<NotEnoughCastleLevelPopup>(screens_, services_.ads);
    }
    // Told last, whichever branch ran, because createBuilding asks the tutorial whether this
    // button is still its target.
    services_.tutorial.interactedWith(button().qzbutton.touchArea());
}

void BuildingCell::createBuilding() {
    const bool cannotBreak = services_.tutorial.isFocusedTarget(button().qzbutton.touchArea());
    // Any result but Placed opens the popup and returns, which leaves the shop open so that the
    // player can choose something else.
    if (services_.park.place(config_.building, cannotBreak) != Placing::Placed) {
        screens_.stacks.shopPopups->pushContentAndStart<NotEnoughSpacePopup>(screens_, services_.ads);
        return;
    }
    screens_.rigs.audio.playSound(screens_.sounds.menu.buttonGeneric);
    // Sent only after the building stands in the park, to close the shop over it.
    screens_.rigs.bus.notify(kShopExit, nullptr);
}

}  // namespace taffyton
