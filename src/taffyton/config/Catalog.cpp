/*
 * Builds the list of everything the shop sells from two constant tables and the tuning data. The
 * constructor reads the gem prices and the hurry rate once, makes the worker house from its own
 * list of prices and passes each table row through one conversion for rides and stands alike.
 * After that the lists are only read, so lookups can hand out pointers and spans into them. Times
 * need care: the tables are in seconds, while the configs hold the build time in seconds but the
 * fill time and the length of a run in milliseconds.
 */
#include "taffyton/config/Catalog.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

// One line of the tables below, before tuning is applied. The names are views of string literals,
// so a config can keep them without copying the text.
struct Row {
    std::string_view id;
    std::string_view prettyName;
    int unlockXPLevel;
    std::optional<double> costSC;  // none: sold for the gems that the tuning table "BuildingHCCost" asks
    double buildTimeInSeconds;
    double productionCapacity;
    double productionPerHour;
    double expGain;
    double timeForFullOompiesInSeconds = 0;
};

// Stands in the cost column of a row without a coin price; the row's id must then have a number in
// the gem table.
constexpr auto kGems = std::nullopt;

// clang-format off
constexpr std::array<Row, 18> kRides{{
    // id                     name                   level    cost   build   coins  hourly    xp  fill
    {"lollipop_wheel",       "Lollipop Wheel",          1,     300,     30,    100,  1200,     5,  10},
    {"licorice_carousel",    "Licorice Carousel",       2,     600,     60,    300,  1200,    20,  20},
    {"candycane_coaster",    "Candy Cane Coaster",      2,   kGems,      0,    375,  1500,    45,  30},
    {"swing_pie",            "Swing Pie",               3,    1800,    900,    600,  1200,    80,  40},
    {"hotcocoa_cups",        "Hot Cocoa Cups",          4,    5000,   7200,   1200,  1200,   125,  50},
    {"ribboncandy_slide",    "Ribbon Candy Slide",      5,    8000,  14400,   4000,  2000,   245,  60},
    {"gum_coaster",          "Gumcoaster",              5,   kGems,      0,   2400,  1200,   180,  60},
    {"bear_bounce",          "Gummy Bear Bounce",       6,   18000,  21600,   4500,  1800,   320,  10},
    {"jelly_bumpercars",     "Jelly Bumper Cars",       7,   45000,  28800,   4500,  1800,   405,  20},
    {"rainbow_belt",         "Rainbow Belt",            8,   80000,  43200,   5400,  1800,   500,  30},
    {"marshmellow_mountain", "Marshmallow Mountain",    8,   kGems,      0,   8400,  2400,   720,  15},
    {"bumper_boat",          "Soda Bumper Boats",       9,  100000,  43200,  10800,  2700,   605,  10},
    {"pudding_ski",          "Pudding Ski",            10,  120000,  86400,   9600,  2400,   845,  20},
    {"marzipan_maze",        "Marzipan Maze",          11,  140000,  86400,  10800,  2400,   980,  30},
    {"chocolate_flume",      "Chocolate Flume",        11,   kGems,      0,  14850,  3300,  1125,  15},
    {"cottoncandy_ship",     "Cotton Candy Ship",      12,  160000, 172800,  16500,  3000,  1280,  10},
    {"waffer_drop",          "Wafer Drop",             12,  180000, 259200,  18000,  3000,  1445,  20},
    {"apple_tunnel",         "Apple Love Tunnel",      12,   kGems,      0,  21000,  3500,  1620,  25},
}};

// The fill column is left out, so it is 0 for each stand. The 12 must follow the number of rows:
// with a row too few, the array would end in a blank entry that the constructor would still try to
// convert.
constexpr std::array<Row, 12> kStands{{
    {"stand_cottoncandy",    "Cotton Candy Stand",      1,      50,      5,    100,   600,     1},
    {"stand_hotdog",         "Hot Dog Stand",           1,     150,     30,    200,   600,     4},
    {"stand_icecream",       "Ice Cream Stand",         2,     450,     60,    300,   600,     8},
    {"stand_balloon",        "Balloon Stand",           2,   kGems,      0,    600,   600,    13},
    {"stand_soda",           "Soda Stand",              3,    1300,    300,   1200,   900,    20},
    {"stand_pizza",          "Pizza Stand",             4,    3000,   1800,   1350,   900,    29},
    {"stand_burger",         "Burger Stand",            5,    5000,   3600,   1500,   900,    40},
    {"stand_milkshake",      "Milkshake Stand",         5,   kGems,      0,   1800,   900,    52},
    {"stand_lollipop",       "Lollipop Stand",          6,    8000,   7200,   2800,  1200,    65},
    {"stand_popcorn",        "Popcorn Stand",           7,   12000,  14400,   3200,  1200,    80},
    {"stand_pretzel",        "Pretzel Stand",           8,   24000,  21600,   3600,  1200,    97},
    {"stand_caramelapple",   "Caramel Apple Stand",     8,   kGems,      0,   4000,  1200,   116},
}};
// clang-format on

BuildingConfig producer(BuildingType type, const Row& row, const qz::TagsProxyTable& gemCosts,
                        double hurryCostPerSecond) {
    // Seconds. Rows sold for gems have a build time of 0, which is raised to this. The hurry cost
    // below uses the row's own figure, so for them it stays 0.
    constexpr double kShortestBuild = 0.1;
    // The gem table is consulted only for a row without a coin price. Stands share the one
    // jsonName "stand", while a ride goes by its id. The fill time becomes milliseconds here, so
    // 10 in the table is stored as 10000.
    return {.type = type,
            .id = row.id,
            .prettyName = row.prettyName,
            .jsonName = type == BuildingType::ProductiveLite ? "stand" : row.id,
            .unlockXPLevel = row.unlockXPLevel,
            .buildCosts = {row.costSC ? coins(*row.costSC) : gems(gemCosts.number(row.id))},
            .buildTimeInSeconds = std::max(row.buildTimeInSeconds, kShortestBuild),
            .buildHurryCost = row.buildTimeInSeconds * hurryCostPerSecond,
            .productionCapacity = row.productionCapacity,
            .productionPerHour = row.productionPerHour,
            .timeForFullOompies = row.timeForFullOompiesInSeconds * 1000,
            .experience = row.expGain};
}

// The worker house has no table row: its prices are a list in the tuning table, one for each house
// in turn. The fields for building time and production keep their defaults of 0.
BuildingConfig house(const qz::TagsProxyTable& gemCosts) {
    constexpr std::string_view kId = "gingerbread_house";
    BuildingConfig config{
        .type = BuildingType::Resource, .id = kId, .prettyName = "Gingerbread House", .jsonName = kId};
    for (const double price : gemCosts.numbers(kId)) config.buildCosts.push_back(gems(price));
    // buildCost() needs at least one price to fall back on, so an empty list is caught here, while
    // the catalogue is being built.
    qz::check(!config.buildCosts.empty(), "ERROR : Catalog : BuildingHCCost has no price for {}", kId);
    return config;
}

}  // namespace

// Uses the number already built as an index and stops at the last price. With three prices, 0
// picks the first, 2 the third and 7 the third again. Rides and stands have a single price, so
// each copy costs the same.
Amount BuildingConfig::buildCost(int alreadyBuilt) const {
    return buildCosts.at(std::min(static_cast<std::size_t>(alreadyBuilt), buildCosts.size() - 1));
}

int BuildingConfig::maxAmount(int castleLevel) const {
    // Worker houses grow with the castle: level 1 allows 1, level 2 allows 3, and from level 3 on
    // it is 5. The castle level makes no difference to the limits below, which are 3 of each stand
    // and 1 of each ride.
    if (type == BuildingType::Resource) return std::clamp(2 * castleLevel - 1, 1, 5);
    return type == BuildingType::ProductiveLite ? 3 : 1;
}

// Compares everything in seconds, so the two figures held in milliseconds are divided by 1000.
// With the present tables the answer is 259200, the build time of the Wafer Drop; the longest
// castle upgrade takes 86400.
double Catalog::longestClock() const {
    double longest = 0;
    for (const auto& kind : {shopBuildings(), stands()}) {
        for (const BuildingConfig& config : kind) {
            longest = std::max({longest, config.buildTimeInSeconds, config.productionTime() / 1000,
                                config.timeForFullOompies / 1000});
        }
    }
    for (const CastleLevel& level : kCastleLevels) {
        // The highest castle level has no upgrade, and so no clock.
        if (level.upgrade) longest = std::max(longest, level.upgrade->timeInSeconds);
    }
    return longest;
}

Catalog::Catalog(const qz::QZTagsManager& tags, const GameplayTuning& gameplay) {
    const qz::TagsProxyTable gemCosts = tags.getTable("BuildingHCCost");
    // The tuning gives gems per minute, and the tables count seconds. Swing Pie's 900 seconds thus
    // cost 15 times the tuned rate.
    const double hurryCostPerSecond = gameplay.hasteHCPerMin / 60;

    // Must go in first: workerHouse() returns the front of this list, and rides() is the list
    // without its first entry.
    buildings_.push_back(house(gemCosts));
    for (const Row& row : kRides)
        buildings_.push_back(producer(BuildingType::Productive, row, gemCosts, hurryCostPerSecond));
    for (const Row& row : kStands)
        stands_.push_back(producer(BuildingType::ProductiveLite, row, gemCosts, hurryCostPerSecond));
}

// Looks through the worker house and rides, then the stands, and returns the first match, so an id
// used twice would hide the later entry. The pointer refers into the catalogue's own vectors and
// must not outlive them.
const BuildingConfig* Catalog::find(std::string_view id) const {
    for (const auto* list : {&buildings_, &stands_}) {
        const auto found = std::ranges::find(*list, id, &BuildingConfig::id);
        if (found != list->end()) return &*found;
    }
    return nullptr;
}

}  // namespace taffyton
