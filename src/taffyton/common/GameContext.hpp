#pragma once

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"

namespace qz {
class QZAnalytics;
class QZAds;
class QZContentFeedback;
class QZCredits;
class QZInteractionManager;
class QZMoreGames;
class QZLegalLinks;
class QZLocalNotifications;
class QZProducts;
class QZRateDialogue;
class QZSettingsFile;
class QZShop;
class QZTagsManager;
class TableStore;
}  // namespace qz

namespace taffyton {

class BuildingClocks;
class Catalog;
class ContentStacks;
class CurrentCastle;
class EventManagers;
class ExperienceManager;
class Navigator;
class NewItemAlert;
class Park;
class SavedBuildings;
class TutorialHooks;
class VideoOfferManager;
struct Sounds;
struct Tuning;

/// Every service of the game, which `Game` hands to the screens' navigator alone: the one place where the
/// screens are put together. Every other class takes the screens' kit, the buildings' services or the few
/// services it uses. `Game` owns it; keep it by reference. It is also the library's context for rigs, widgets
/// and game objects.
struct GameContext : qz::SkeletalContext {
    // The library's.
    qz::TableStore& tableToFile;  ///< for the game's own JSON files
    qz::TableStore& tableToDisk;  ///< for clock sets
    const qz::QZTagsManager& tags;
    qz::QZSettingsFile& settings;
    qz::QZCredits& credits;
    qz::QZProducts& products;
    qz::QZShop& shop;
    qz::QZAds& ads;
    qz::QZAnalytics& screenNames;  ///< for `pushScreenName` and its kin; hits go to `analytics`
    qz::QZInteractionManager& interactions;
    qz::QZMoreGames& moreGames;
    qz::QZRateDialogue& rateDialogue;
    const qz::QZContentFeedback& feedback;
    const qz::QZLegalLinks& legalLinks;
    qz::QZLocalNotifications& localNotifications;

    // The game's.
    const Sounds& sounds;
    const Tuning& tuning;  ///< what the game reads of the remote configuration while it plays
    const Catalog& catalog;
    const CurrentCastle& castle;
    SavedBuildings& savedBuildings;
    BuildingClocks& buildingClocks;
    const ExperienceManager& experience;
    NewItemAlert& newBuildingAlert;  ///< for the shop's Rides page, which also has the worker house
    NewItemAlert& newStandAlert;
    VideoOfferManager& videoOffers;
    EventManagers& events;
    ContentStacks& stacks;
    Navigator& navigator;
    TutorialHooks& tutorial;
    Park& park;  ///< the running buildings
};

}  // namespace taffyton
