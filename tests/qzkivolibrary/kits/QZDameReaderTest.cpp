/*
 * Writes small level files as JSON resources, reads them with QZDameReader and checks how items
 * are joined by their links. The reader turns an entry of "links" into an index in linksTo of the
 * item at its "from" end and one in linksFrom of the item at its "to" end, matching the ends by
 * linkId. An index is the layer and then the item, both counted from 0. A level that is missing or
 * damaged comes back as nullopt, and takeErrors() tells the two apart.
 */
#include "qzkivolibrary/kits/QZDameReader.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Index = LevelItemIndex;

class QZDameReaderTest : public LibraryFixture {
protected:
    // One reader serves the whole test, so anything it kept from one read would show in the next;
    // it is made on first use from the fixture's engine and core.
    QZDameReader& reader() {
        if (!reader_) reader_.emplace(engine().files, core().modules);
        return *reader_;
    }

private:
    std::optional<QZDameReader> reader_;
};

TEST_F(QZDameReaderTest, LinkedItemsKnowTheItemsTheyLinkToAndFrom) {
    writeResource("levels/castle.json", R"({
        "name": "castle", "width": 30,
        "layers": [
            {"name": "walls", "items": [{"linkId": "gate", "x": 4}, {"x": 5}, {"linkId": 7}]},
            {"items": [{"linkId": "lever"}, {"linkId": "loop"}, {"linkId": "twice"}]}
        ],
        "links": [
            {"from": "lever", "to": "gate"}, {"from": 7, "to": "gate"}, {"from": "loop", "to": "loop"},
            {"from": "gate", "to": "twice"}, {"from": "gate", "to": "twice"}, {"from": "lever", "to": "nowhere"},
            {"from": "7", "to": "lever"}
        ]
    })");
    // The name has dots for folders and no extension: levels.castle is levels/castle.json.
    const auto level = reader().readFile("levels.castle");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->layers.size(), 2U);
    EXPECT_EQ(level->fields->at("name"), "castle") << "what the reader does not use passes through";
    EXPECT_EQ(level->layers[0].fields->at("name"), "walls");
    EXPECT_EQ(level->item({0, 0}).fields->at("x"), 4);
    // A numeric id is stored as text, yet it still matches only a numeric link end, as the last
    // link of the file shows.
    EXPECT_EQ(level->item({0, 2}).linkId, "7");

    const LevelItem& gate = level->item({0, 0});
    EXPECT_THAT(gate.linksFrom, ElementsAre(Index{1, 0}, Index{0, 2})) << "in link order";
    EXPECT_THAT(gate.linksTo, ElementsAre(Index{1, 2}, Index{1, 2})) << "two links, twice";
    EXPECT_THAT(level->item({1, 2}).linksFrom, ElementsAre(Index{0, 0}, Index{0, 0}));
    const LevelItem& loop = level->item({1, 1});
    EXPECT_THAT(loop.linksTo, ElementsAre(Index{1, 1}));
    EXPECT_THAT(loop.linksFrom, ElementsAre(Index{1, 1}));
    EXPECT_THAT(level->item({1, 0}).linksTo, ElementsAre(Index{0, 0})) << "the unknown end is skipped";
    EXPECT_THAT(level->item({1, 0}).linksFrom, testing::IsEmpty()) << "\"7\" is not 7";
    // The list also keeps the two links that could not be joined.
    EXPECT_EQ(level->links.size(), 7U);

    // Each read is linked afresh, not on top of the last.
    const auto again = reader().readFile("levels.castle");
    // Links added on top of the first read would give four entries here.
    EXPECT_THAT(again->item({0, 0}).linksTo, ElementsAre(Index{1, 2}, Index{1, 2}));
}

TEST_F(QZDameReaderTest, OfTwoItemsWithOneIdTheLaterTakesTheLinks) {
    writeResource("levels/doors.json", R"({
        "layers": [{"items": [{"linkId": "door"}, {"linkId": "key"}]}, {"items": [{"linkId": "door"}]}],
        "links": [{"from": "key", "to": "door"}]
    })");
    const auto level = reader().readFile("levels.doors");
    ASSERT_TRUE(level);
    // Both items called "door" exist, but the id leads only to the one in the second layer.
    EXPECT_THAT(level->item({0, 1}).linksTo, ElementsAre(Index{1, 0}));
    EXPECT_THAT(level->item({1, 0}).linksFrom, ElementsAre(Index{0, 1}));
    EXPECT_THAT(level->item({0, 0}).linksFrom, testing::IsEmpty());
}

TEST_F(QZDameReaderTest, ALevelWithoutLinksOrLayersComesBackAsItIs) {
    writeResource("levels/plain.json", R"({"layers": [{"items": [{"linkId": "a", "kind": "tree"}]}]})");
    writeResource("levels/empty.json", R"({"title": "nothing yet"})");
    const auto plain = reader().readFile("levels.plain");
    ASSERT_TRUE(plain);
    EXPECT_THAT(plain->item({0, 0}).linksTo, testing::IsEmpty());
    EXPECT_EQ(*plain->item({0, 0}).fields, Json::parse(R"({"linkId": "a", "kind": "tree"})"));
    const auto empty = reader().readFile("levels.empty");
    ASSERT_TRUE(empty);
    EXPECT_THAT(empty->layers, testing::IsEmpty());
}

TEST_F(QZDameReaderTest, AMissingLevelIsNothingAndADamagedOneIsAlsoAnError) {
    EXPECT_EQ(reader().readFile("levels.missing"), std::nullopt);
    EXPECT_THAT(takeErrors(), testing::IsEmpty());

    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    // The first text is cut off and does not parse; the others are valid JSON of the wrong shape.
    // Messages count layers, items and links from 1, unlike LevelItemIndex.
    for (const Case& c : {Case{"cut", R"({"layers": [)", "levels/cut.json is damaged"},
                          Case{"noItems", R"({"layers": [{"name": "walls"}]})", "layer 1 has no \"items\""},
                          Case{"badLink", R"({"layers": [], "links": [{"from": "a"}]})", "link 1 needs"},
                          Case{"badId", R"({"layers": [{"items": [{"linkId": {}}]}]})", "item 1 of layer 1"},
                          Case{"list", R"([1, 2])", "levels/list.json"}}) {
        writeResource(std::string("levels/") + c.name + ".json", c.text);
        EXPECT_EQ(reader().readFile(std::string("levels.") + c.name), std::nullopt) << c.name;
        // Taking the errors inside the loop keeps a case from seeing those of the one before.
        const auto errors = takeErrors();
        ASSERT_EQ(errors.size(), 1U) << c.name;
        EXPECT_THAT(errors.front(), HasSubstr(c.problem));
    }
}

}  // namespace
}  // namespace qz::test
