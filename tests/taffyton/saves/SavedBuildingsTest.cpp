/*
 * Checks the seeded park, then how SavedBuildings stores, repairs and replaces its list, and how
 * the clock sets that buildings share take turns. A building's id is its place in the stored list
 * plus one, so places must never shift: a record that is left out becomes null instead of being
 * removed. The seed fills ids 1 to 115, which is why the tests add their first building as 116.
 */
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "qzkivolibrary/core/Assert.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/saves/InitialDecorations.hpp"

namespace taffyton {
namespace {

using qz::Json;
using testing::Pair;

class SavedPark : public test::GameFixture {
protected:
    SavedBuildings& park() { return game().savedBuildings; }
    Json stored() { return Json::parse(readSave(SavedBuildings::kFileName)); }

    // Holds no id of its own: assign() is given one, which the file keeps as "uniqueId".
    const SavedBuilding wheel{BuildingType::Productive,      "lollipop_wheel", {-5, -6}, 3, 7, "gummy", true,
                              BuildingState::WaitingForStart};
};

TEST(SeedPark, KeepsTheCastleAndTheFirstSquareClear) {
    std::map<std::string, int> counts;
    std::set<Tile> blocked;
    for (const SavedBuilding& record : initialDecorations()) {
        ++counts[record.id];
        const DecorationConfig& kind = *findDecoration(record.id);
        for (int cell = 0; cell < kind.rows * kind.cols; ++cell) {
            // Walks the decoration's rectangle row by row from the corner that lies reach tiles
            // before its position. With 3 columns and a reach of 1, cell 4 is row 1 and column 1
            // of the rectangle, which is the position itself.
            const Tile tile{record.position.row - kind.reach + cell / kind.cols,
                            record.position.col - kind.reach + cell % kind.cols};
            // The larger coordinate decides, so only tiles with both coordinates below the limit
            // are refused: for a decoration that occupies tiles, (-5, -2) passes and (-4, -4) does
            // not.
            EXPECT_GE(std::max(tile.row, tile.col), kind.occupiesTiles ? -3 : -7) << record.id;
            EXPECT_LE(std::max(std::abs(tile.row), std::abs(tile.col)), kGridExtremity) << record.id;
            // insert() reports false for a tile that is already taken. Decorations that occupy
            // nothing never enter the set and may lie under others.
            EXPECT_TRUE(!kind.occupiesTiles || blocked.insert(tile).second) << record.id;
        }
    }
    // The counts add up to the 115 records of the seed, and a further kind would fail the match
    // too.
    EXPECT_THAT(counts, testing::ElementsAre(Pair("lake01", 2), Pair("lake02", 1), Pair("rock01", 3),
                                             Pair("stonefloor", 106), Pair("tree01", 3)));
}

TEST_F(SavedPark, BeginsWithTheSeedAndKeepsWhatIsAdded) {
    EXPECT_EQ(stored().size(), 115U);
    park().assign(116, wheel);
    EXPECT_EQ(stored().back(),
              Json::parse(R"({"type": "productive", "id": "lollipop_wheel", "data": {"row": -5, "col": -6,
        "uniqueId": 116, "clockManagerIndex": 3, "colorIndex": 7, "decorationSkin": "gummy", "cannotBreak": true,
        "initialState": "watingForStart"}})"));
    driver().crashAndRestart();
    EXPECT_EQ(*park().find(116), wheel);
    // Changing the last building adds no place, and no id is given to nothing.
    park().update(116, [](SavedBuilding& record) { record.colorIndex = 2; });
    EXPECT_EQ(park().len(), 116);
    EXPECT_EQ(park().find(116)->colorIndex, 2);
    // Ids begin at 1, and with 116 places the next one to assign is 117.
    EXPECT_THROW(park().assign(0, wheel), qz::AssertionError);
    EXPECT_THROW(park().assign(118, wheel), qz::AssertionError) << "a gap";

    park().reseed();
    // The new park ends at 115, so 116 finds no record and the change is dropped without an error.
    park().update(116, [](SavedBuilding& record) { record.colorIndex = 1; });
    EXPECT_EQ(stored().size(), 115U) << "a building of the old park writes nothing";
}

TEST_F(SavedPark, RecordsThatMakeNoSenseAreReportedLeftOutAndKeptAside) {
    const auto changes = Json::parse(
        R"([{"type": "castle"}, {"id": "stand_hotdog"}, {"data": {"row": "3"}}, {"data": {"col": 14}},
        {"data": {"clockManagerIndex": 5}}, {"data": {"uniqueId": 1}}, {"data": {"initialState": "build"}}, 7,
        {"data": {"colourIndex": 3}}, {"data": {"decorationSkin": "tartan"}}, {"data": {"colorIndex": 99}}])");
    Json records = Json::array();
    for (const Json& change : changes) {
        Json record{
            {"type", "productive"},
            {"id", "swing_pie"},
            {"data", {{"row", -5}, {"col", -5}, {"clockManagerIndex", 1}, {"uniqueId", records.size() + 1}}}};
        // A merge patch changes just the fields it names, also inside "data". The bare 7 is no
        // object and replaces the whole record.
        record.merge_patch(change);
        records.push_back(record);
    }
    documents.write(SavedBuildings::kFileName, records.dump());

    // The file first, as damage, then each record; a field of a later version ("colourIndex") is no damage.
    EXPECT_THAT(takeErrors(), testing::SizeIs(10));
    // One error for the file and nine for the records 1 to 8 and 10. Record 9 has only an unknown
    // field and stays.
    for (int id = 1; id <= 10; ++id) EXPECT_EQ(park().find(id) == nullptr, id != 9) << id;
    // A colour or a skin on its own is judged differently: an index of 99 is brought down to 15
    // and the building is kept.
    EXPECT_EQ(park().find(11)->colorIndex, 15);
    EXPECT_EQ(park().find(11)->decorationSkin, "empty");

    // The file is written again at once without them, their places kept, and the file as it was set aside.
    Json without = records;
    for (std::size_t place = 0; place < 10; ++place) {
        // Places count from 0, so place 8 is the building with id 9.
        if (place != 8) without[place] = nullptr;
    }
    EXPECT_EQ(stored(), without);
    EXPECT_EQ(Json::parse(readSave("savedbuildings.json-damaged")), records);
    driver().crashAndRestart();
    // Null places are part of a sound file and are not reported at the next start.
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
    // The list still has 11 places, so the next id is 12, although nine of them are empty.
    park().assign(12, wheel);
    EXPECT_EQ(park().find(12)->id, "lollipop_wheel");
    EXPECT_EQ(park().find(11)->colorIndex, 15);
}

TEST_F(SavedPark, FileThatIsNoListIsSetAsideForTheSeed) {
    documents.write(SavedBuildings::kFileName, R"({"park": 1})");
    EXPECT_EQ(park().len(), 115);
    EXPECT_THAT(takeErrors(), testing::SizeIs(1));
    EXPECT_EQ(readSave("savedbuildings.json-damaged"), R"({"park": 1})");
}

TEST_F(SavedPark, ClockSetsAreHandedOutAndTickInTurn) {
    BuildingClocks& sets = game().buildingClocks;
    sets.get(3).clocks.setClock("third", 60'000);
    // Without an index, get() hands out the set after the last one. After 4 it begins again, so
    // the clock below lands in set 1.
    EXPECT_EQ(sets.get().index, 4);
    sets.get().clocks.setClock("first", 60'000);

    std::vector<std::pair<std::string, double>> ticks;
    const auto listener =
        context().bus.registerListener(kBuildingClock, [&](const qz::ClockRecord&, const std::string& key) {
            ticks.emplace_back(key, driver().engine().clock.frameTime());
        });
    driver().wait(1500);
    // One set ticks each 250 ms: set 1 at 250, set 3 at 750, and set 1 again at 1250 after all
    // four have had their turn.
    EXPECT_THAT(ticks, testing::ElementsAre(Pair("first", 250), Pair("third", 750), Pair("first", 1250)));
}

}  // namespace
}  // namespace taffyton
