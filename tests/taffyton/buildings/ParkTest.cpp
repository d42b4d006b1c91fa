#include "taffyton/buildings/Park.hpp"

#include <vector>

#include "support/ParkFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingResource.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;

struct ParkTest : ParkFixture {
    template <class Answer>
    std::vector<int> idsOf(const qz::Signal<Answer()>& query) {
        std::vector<int> ids;
        for (const Building* building : game().library.bus.notify(query)) ids.push_back(building->uniqueId());
        return ids;
    }
    void removeFromGrid(int uniqueId) {
        const std::vector<Building*> all = game().library.bus.notify(kAllBuildings);
        for (Building* building : all) {
            if (building->uniqueId() == uniqueId) park().scrollableGrid().model().removeBuilder(*building);
        }
    }
};

// Random choices among the answers, such as which builder a construction takes, depend on this order.
TEST_F(ParkTest, EachQueryAnswersNewestFirstAndALeaverHandsItsPlaceToThatQuerysNewest) {
    const int first = saveBuilding("gingerbread_house", {-12, -6});
    const int second = saveBuilding("gingerbread_house", {-9, -6});
    const int third = saveBuilding("gingerbread_house", {-6, -12});
    const int ride = saveBuilding("lollipop_wheel", {-6, -6});
    constexpr int kCastle = 0;
    park();

    // The houses go on the grid first, then the castle, then the rest.
    EXPECT_THAT(idsOf(kAllBuildings), ElementsAre(ride, kCastle, third, second, first));
    EXPECT_THAT(idsOf(kAllWorkers), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(kAvailableWorkers), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(allOfKind("gingerbread_house")), ElementsAre(third, second, first));
    EXPECT_THAT(idsOf(kAllProductives), ElementsAre(ride));

    removeFromGrid(first);
    EXPECT_THAT(idsOf(kAllBuildings), ElementsAre(kCastle, third, second, ride));
    EXPECT_THAT(idsOf(kAllWorkers), ElementsAre(second, third));
    EXPECT_THAT(idsOf(allOfKind("gingerbread_house")), ElementsAre(second, third));

    removeFromGrid(ride);
    EXPECT_THAT(idsOf(kAllBuildings), ElementsAre(third, second, kCastle));
    EXPECT_TRUE(game().library.bus.notify(kAllProductives).empty());
    EXPECT_TRUE(game().library.bus.notify(productivesOfKind("lollipop_wheel")).empty());
}

}  // namespace
}  // namespace taffyton::test
