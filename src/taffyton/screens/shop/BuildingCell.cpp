#include "taffyton/screens/shop/BuildingCell.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/progression/NewItemAlert.hpp"
#include "taffyton/screens/popups/NotEnoughPopups.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"
#include "taffyton/screens/shop/Signals.hpp"

namespace taffyton {
namespace {

constexpr double kLargestPreviewScale = 0.56;
constexpr double kPreviewSide = 72;
constexpr double kPreviewFloorY = 12;

/// The building on its floor, scaled to fit the cell's window. It lives as long as `cellRig` does.
engine::NodePtr newPreview(const GameContext& game, const ShopEntry& entry, qz::QZSkeleton& cellRig) {
    const BuildingType type = entry.building.type;
    const auto preview = engine::makeNode<OwnColorsGroup>(game.engine.display);
    const auto floor = preview->insert(newFloor(game, 3));

    qz::SkeletonConfig config = buildingRigConfig(game, entry.building);
    config.callbacks.onStart = [entry, type](qz::QZSkeleton& rig) {
        if (entry.isSilhouette()) rig.setColor(engine::Color::grey(0.1));
        if (entry.costsGems()) rig.setAnimationByName("idle", type != BuildingType::Resource);
        paintRig(rig, 0);
    };
    const auto building = preview->add<qz::QZSkeleton>(game, std::move(config));

    const engine::Size size = building->declaredSize();
    const double scale = std::min(kLargestPreviewScale, kPreviewSide / std::max(size.width, size.height));
    const bool isStand = type == BuildingType::ProductiveLite;
    floor->setScale(scale);
    floor->setY(kPreviewFloorY);
    building->setScale(isStand ? scale * 1.5 : scale);
    building->setY(isStand ? 0 : kPreviewFloorY);
    cellRig.gameObject_insert(*building);
    return preview;
}

}  // namespace

BuildingCell::BuildingCell(const GameContext& game, const ShopEntry& config, const qz::DragController& pager)
    : ShopCell(game, game.stacks), game_(game), config_(config) {
    const BuildingConfig& building = config.building;
    const auto& text = shopStyles().text;
    qz::CustomAttachmentConfigs attachments{
        .group = {{"btbuy", [this](qz::QZSkeleton&) { return newPriceButton(); }},
                  {"itembuildingicon",
                   [this, &game](qz::QZSkeleton& rig) { return newPreview(game, config_, rig); }}},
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
    const auto contents =
        addButton(config.locked ? "ContentShopItemBuildingLocked.json" : "ContentShopItemBuilding.json",
                  std::move(attachments), pager);

    const engine::Color& currencyColor = config.costsGems() ? colors::kHolderPurple : colors::kHolderGreen;
    setHolderColor(config.locked ? colors::kHolderGray : currencyColor);

    NewItemAlert& alert =
        building.type == BuildingType::ProductiveLite ? game.newStandAlert : game.newBuildingAlert;
    if (alert.markSeen(building)) {
        contents->insert(game.style.newImage(shopStyles().image.notification))->setPosition({-44, -78});
    }
}

void BuildingCell::onStart() {
    listenUntilStop(kShopCellQuery / config_.building.id, [this] { return this; });
}

bool BuildingCell::limitCanGrow() const {
    return config_.building.type == BuildingType::Resource && game().castle.level() < kMaxCastleLevel;
}

std::string BuildingCell::countLabel() const {
    if (config_.isAtLimit() && !limitCanGrow()) return "max!";
    return fmt::format("{}/{}", config_.amount, config_.maxAmount);
}

engine::NodePtr BuildingCell::newPriceButton() const {
    const ContentShopStylesheet& styles = shopStyles();
    const qz::ImageStyle& currencyButton = config_.costsGems() ? styles.button.purple : styles.button.green;
    const Amount price = config_.price();
    qz::QZStyle& style = game().style;

    auto group = engine::makeNode<engine::Group>(display());
    group->insert(style.newImage(config_.locked ? styles.button.locked : currencyButton));
    const auto amount = group->insert(style.newText(
        {.label = fmt::format("{}", price.quantity), .style = styles.text.priceCredit, .x = -10, .y = -2}));
    squeezeTo(*amount, 58);
    group->insert(style.newImage(styles.iconOf(price.credit)))->setPosition({34, -1});
    return group;
}

void BuildingCell::onTapped() {
    game().audio.playSound(game().sounds.menu.buttonGeneric);
    qz::QZContentStack& popups = *game().stacks.shopPopups;
    if (config_.locked) {
        popups.pushContentAndStart<NotEnoughXPLevelPopup>(
            ScreenKit{game(), game().stacks, game().sounds, game().screenNames}, game().ads);
    } else if (!config_.isAtLimit()) {
        createBuilding();
    } else if (limitCanGrow()) {
        popups.pushContentAndStart<NotEnoughCastleLevelPopup>(
            ScreenKit{game(), game().stacks, game().sounds, game().screenNames}, game().ads);
    }
    game().tutorial.interactedWith(button().qzbutton.touchArea());
}

void BuildingCell::createBuilding() {
    const bool cannotBreak = game().tutorial.isFocusedTarget(button().qzbutton.touchArea());
    const auto created = game().bus.notify(kCreateBuilding, config_.building, cannotBreak);
    if (created.empty() || !created.front()) {
        game().stacks.shopPopups->pushContentAndStart<NotEnoughSpacePopup>(
            ScreenKit{game(), game().stacks, game().sounds, game().screenNames}, game().ads);
        return;
    }
    game().audio.playSound(game().sounds.menu.buttonGeneric);
    game().bus.notify(kShopExit, nullptr);
}

}  // namespace taffyton
