#pragma once

namespace qz {
class QZCredits;
class QZProducts;
class QZSettingsFile;
class QZShop;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class BuildingClocks;
class Catalog;
class CurrentCastle;
class Navigator;
class Park;
class SavedBuildings;
class TapTargets;
class TutorialHooks;
struct Sounds;
struct Tuning;

/// What the buildings and their pages are built with. `Game` builds it once; it refers to `Game`'s members,
/// so let it outlive nothing of theirs.
struct BuildingEnv {
    const qz::SkeletalContext& rigs;  ///< for the rigs, the pages and the game objects
    const Sounds& sounds;
    const Tuning& tuning;
    const Catalog& catalog;
    const CurrentCastle& castle;
    TapTargets& tapTargets;        ///< where their pages become tappable
    qz::QZSettingsFile& settings;  ///< for the skin that a new building puts on
    SavedBuildings& savedBuildings;
    BuildingClocks& buildingClocks;
    Park& park;
    TutorialHooks& tutorial;

    // What a purchase or an upgrade is paid with, and where it sends the player who is short of something.
    qz::QZCredits& credits;
    qz::QZProducts& products;
    qz::QZShop& shop;
    Navigator& navigator;
};

}  // namespace taffyton
