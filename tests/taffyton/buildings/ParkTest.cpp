/*
 * Opens a park from saved buildings and checks which buildings its queries return, in what order,
 * and when a new one can be placed. Buildings are saved first and enter the queries when park()
 * opens the screen. Removal goes through the grid's model, and the tests then ask the park again
 * to see that its answers followed.
 */
#include "taffyton/buildings/Park.hpp"

#include <vector>

#include "support/ParkFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;

struct ParkTest : ParkFixture {
    template <class Answer>
    static std::vector<int> idsOf(const std::vector<Answer*>& answers) {
        // Compares by id, since the pointers are only known once the park has made its buildings.
        std::vector<int> ids;
        for (const Building* building : answers) ids.push_back(building->uniqueId());
        return ids;
    }
    void removeFromGrid(int uniqueId) {
        // Holds its own list of the buildings, so that a removal inside the loop cannot change
        // what is being walked.
        const std::vector<Building*> all = game().park.all();
        for (Building* building : all) {
            if (building->uniqueId() == uniqueId) park().scrollableGrid().model().removeBuilder(*building);
        }
    }
};

// Random choices among the answers, such as which builder a construction takes, depend on this order.
TEST_F(ParkTest, EachQueryAnswersNewestFirstAndALeaverHandsItsPlaceToThatQuerysNewest) {
    // The saving comes before park(), which builds the screen from what has been saved. The saving
    // order of the houses is the order they join the queries in, so the third answers first.
    const int first = saveBuilding("gingerbread_house", {-12, -6});
    const int second = saveBuilding("gingerbread_house", {-9, -6});
    const int third = saveBuilding("gingerbread_house", {-6, -12});
    const int ride = saveBuilding("lollipop_wheel", {-6, -6});
    // The castle is not saved by this test, yet it appears in all() under this id.
    constexpr int kCastle = 0;
    park();

    // The houses go on the grid first, then the castle, then the rest.
    EXPECT_THAT(idsOf(game().park.all()), ElementsAre(ride, kCastle, third, second, first));
    EXPECT_THAT(idsOf(game().park.workerHouses()), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(game().park.freeWorkerHouses()), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(game().park.allOfKind("gingerbread_house")), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(game().park.productives()), ElementsAre(ride));

    removeFromGrid(first);
    // The leaver's place goes to the newest of that query and the rest keep theirs. Here the ride,
    // at the front, moves into the last place, where the first house was. Among the worker houses
    // the third is the newest, so it moves there instead.
    EXPECT_THAT(idsOf(game().park.all()), ElementsAre(kCastle, third, second, ride));
    EXPECT_THAT(idsOf(game().park.workerHouses()), ElementsAre(second, third));
    EXPECT_THAT(idsOf(game().park.allOfKind("gingerbread_house")), ElementsAre(second, third));

    removeFromGrid(ride);
    // The ride now stands last and the castle is the newest, so the castle takes the ride's place:
    // castle, third, second, ride becomes third, second, castle.
    EXPECT_THAT(idsOf(game().park.all()), ElementsAre(third, second, kCastle));
    EXPECT_TRUE(game().park.productives().empty());
    EXPECT_TRUE(game().park.productivesOfKind("lollipop_wheel").empty());
}

// The shop asks the park that is on screen, which answers what came of it.
TEST_F(ParkTest, ANewBuildingIsPlacedOnlyOnceTheParkIsOnScreen) {
    const BuildingConfig& wheel = *game().catalog.find("lollipop_wheel");
    EXPECT_EQ(game().park.place(wheel, false), Placing::NoPark);
    park();
    // The refused attempt must not be remembered and carried out when the park opens.
    EXPECT_TRUE(game().park.allOfKind("lollipop_wheel").empty());

    EXPECT_EQ(game().park.place(wheel, false), Placing::Placed);
    // The length is read after the placing, so the new building's id is one above the saved list
    // as it stands then.
    EXPECT_THAT(idsOf(game().park.allOfKind("lollipop_wheel")), ElementsAre(game().savedBuildings.len() + 1));
}

}  // namespace
}  // namespace taffyton::test
