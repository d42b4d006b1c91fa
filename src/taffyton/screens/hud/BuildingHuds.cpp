/*
 * Chooses and builds the panel that fits a building's present state: a selected action comes
 * first, then progress, then the plain name. hudTypeOf() and panelFor() ask the same questions in
 * the same order, so a change to one needs the same change in the other. The choice is made once,
 * at creation; a building that changes its kind of panel needs a new one.
 */
#include "taffyton/screens/hud/BuildingHuds.hpp"

#include <string>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Labels.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/screens/hud/BuildingHudProgress.hpp"

namespace taffyton {
namespace {

constexpr double kRowMargin = 12;
constexpr double kRowGap = 5;

/// Moves the centred `first` and `second` leftwards as far as they overlap each other or pass `right`, and
/// then narrows `first` to keep it right of `left`. Large prices would otherwise run into the words.
void fitRow(engine::Node& first, engine::Node& second, double left, double right) {
    // Half the width as drawn: the scale has to be multiplied in, since squeezeToWidth() works
    // through it.
    const auto halfOf = [](const engine::Node& node) { return node.width() * node.xScale() / 2; };
    // With left -80 and right 60, a `second` 80 wide at 24 would reach 64, so it moves to 15 and
    // starts at -25. That makes `end` -30. A `first` 60 wide at -45 reaches -15, is narrowed to
    // the 50 available and moves to -55, filling -80 to -30.
    if (second.x() + halfOf(second) > right - kRowGap) second.setX(right - kRowGap - halfOf(second));
    const double end = second.x() - halfOf(second) - kRowGap;
    if (first.x() + halfOf(first) <= end) return;
    squeezeToWidth(first, end - left);
    first.setX(end - halfOf(first));
}

/// The name over one wide button: the castle's upgrade.
class BuildingHudAction final : public BuildingHud {
public:
    // Nothing keeps a reference to `action`, which need only live as long as this constructor.
    BuildingHudAction(const BuildingHudEnv& huds, Building& shown, const SelectedAction& action)
        : BuildingHud(huds, shown, {.locksTouchesOnEntry = false}) {
        const ContentGameStylesheet& styles = parkStyles();
        qz::QZStyle& style = env().rigs.style;
        const auto face = buttonContents(env().rigs, styles.button.hudSelectedAction);
        // Taken before the texts go in, so that it is the edge of the bare button.
        const double faceLeft = -face->width() / 2;
        const auto message = face->insert(style.newText(
            {.label = std::string(action.message), .style = styles.text.buildingStartAction, .x = -45}));
        const auto icon =
            face->insert(style.newImage({std::string(action.iconName), styles.buildingHudSheet}));
        icon->setX(70);
        const auto amount = face->insert(style.newText({.label = formatNumberWithCommas(action.amount),
                                                        .style = styles.text.buildingStartActionAmount,
                                                        .x = 24}));
        fitRow(*message, *amount, faceLeft + kRowMargin, icon->x() - icon->width() / 2);

        content().insert(makeActionButton({.contents = [face] { return face; }}, [this] {
            // Looks the building up at the press and does not capture `shown`, which the panel can
            // outlive.
            if (const auto target = building()) target->runSelectedAction();
        }));
        content().insert(
            style.newText({.label = shown.prettyName(), .style = styles.text.buildingName, .y = -42}));
        addPaintButton(shown);
    }
};

/// Only the name.
class BuildingHudName final : public BuildingHud {
public:
    // A plain name starts 10 nearer to its place of rest than a resource building's panel.
    BuildingHudName(const BuildingHudEnv& huds, Building& shown, HudType type)
        : BuildingHud(huds, shown, {.startY = type == HudType::Name ? 50.0 : 60.0}) {
        addHolder();
        const auto name = content().insert(env().rigs.style.newText(
            {.label = shown.prettyName(), .style = parkStyles().text.buildingResourceName}));
        // The height gives way half as much as the width: a name squeezed to 0.8 across is drawn
        // at 0.9 in height, and looks less distorted.
        name->setYScale((1 + squeezeToWidth(*name, 174)) / 2);
        addPaintButton(shown);
    }
};

std::shared_ptr<BuildingHud> panelFor(const BuildingHudEnv& env, Building& building) {
    if (const auto action = building.selectedAction())
        return std::make_shared<BuildingHudAction>(env, building, *action);
    if (building.progress()) return std::make_shared<BuildingHudProgress>(env, building);
    // Only Resource or Name can come back here, as the other two kinds have returned above.
    return std::make_shared<BuildingHudName>(env, building, hudTypeOf(building));
}

}  // namespace

HudType hudTypeOf(const Building& building) {
    if (building.selectedAction()) return HudType::Action;
    if (building.progress()) return HudType::Progress;
    // A resource building counts as Resource only while it has neither an action nor progress.
    return building.buildingType() == BuildingType::Resource ? HudType::Resource : HudType::Name;
}

std::shared_ptr<BuildingHud> newBuildingHud(const BuildingHudEnv& env, Building& building) {
    auto panel = panelFor(env, building);
    // Placed for the screen as it is now; the panel is not moved from here if the screen changes
    // later.
    panel->setPosition(panelPosition(env.rigs.screen));
    return panel;
}

}  // namespace taffyton
