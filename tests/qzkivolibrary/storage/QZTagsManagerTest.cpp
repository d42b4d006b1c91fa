/*
 * Checks how a tag is looked up when default JSON files, inline overrides and remote containers
 * can all hold a value for it. The constructor writes one defaults file and names it in the
 * config; a test adds files, overrides or remote values before it calls tags(). Tables come back
 * as proxies that pick a source when a field is read, so the errors collected depend on which
 * fields a test touches.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/QZNonStandardTableUtil.hpp"
#include "support/FakeContainer.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZTagsManagerTest : LibraryFixture {
    QZTagsManagerTest() {
        writeResource("defaults.json", R"({"Paint": {"price": 5, "pack": 3, "name": "tin", "sale": false,
            "levels": [1, 2, 3]}, "List": [10, 20], "Speed": 1, "Title": "park", "Open": true})");
        config.tags.fileList = {"defaults.json"};
    }

    std::shared_ptr<FakeContainer> serve(const Json& values) { return serveRemotely(*this, values); }

    QZTagsManager& tags() { return library().tags; }
};

TEST_F(QZTagsManagerTest, AnswersFromTheDefaultsWithoutThePlugin) {
    const TagsProxyTable paint = tags().getTable("Paint");
    EXPECT_EQ(paint.number("price"), 5);
    EXPECT_EQ(paint.string("name"), "tin");
    EXPECT_THAT(paint.numbers("levels"), ElementsAre(1, 2, 3));
    EXPECT_FALSE(paint.findNumber("other"));
    EXPECT_EQ(tags().getTable("List").len(), 2U);
    EXPECT_EQ(tags().getTable("List").at(1), 20);
    EXPECT_EQ(tags().getTableWithoutDefault("Paint"), nullptr);

    // A tag found nowhere fails with the same message as one of the wrong type, with 'nil' as the
    // type found.
    EXPECT_THAT(
        [&] { return tags().getNumber("X"); },
        ThrowsMessage<JsonError>("Default value for 'X' with wrong type. Expected 'number', got 'nil'"));
    EXPECT_THAT([&] { return paint.number("name"); }, ThrowsMessage<JsonError>(HasSubstr("'Paint.name'")));
}

TEST_F(QZTagsManagerTest, MergesTheFilesInOrderAndThenTheOverrides) {
    writeResource("second.json", R"({"Paint": {"price": 6, "lid": 1}, "List": 3, "Speed": {"x": 2}})");
    writeResource("broken.json", "{");
    // Later files win key by key: price goes from 5 to 6 while pack stays 3. An array is replaced
    // whole, so levels becomes [7] and not [7, 2, 3]. The missing file is passed over silently;
    // the broken one is reported and the file after it is still merged.
    config.tags.fileList = {"defaults.json", "missing.json", "broken.json", "second.json"};
    config.tags.overrides = R"({"Paint": {"lid": 9, "levels": [7]}})";

    const TagsProxyTable paint = tags().getTable("Paint");
    EXPECT_EQ(paint.number("pack"), 3);
    EXPECT_EQ(paint.number("price"), 6);
    EXPECT_EQ(paint.number("lid"), 9);
    EXPECT_THAT(paint.numbers("levels"), ElementsAre(7));
    EXPECT_EQ(tags().getNumber("List"), 3);
    EXPECT_EQ(tags().getTable("Speed").number("x"), 2);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("broken.json")));
}

TEST_F(QZTagsManagerTest, ARemoteRecordFallsBackFieldByField) {
    const auto container =
        serve(R"({"Paint": {"price": "cheap", "name": "pot", "extra": 1}, "Speed": {}})"_json);
    {
        const TagsProxyTable paint = tags().getTable("Paint");
        EXPECT_EQ(paint.string("name"), "pot");
        EXPECT_EQ(paint.number("extra"), 1);
        // Plain indexing shows what the remote record holds, so the absent sale gives null, with
        // no error and without the default false.
        EXPECT_TRUE(paint["sale"].is_null());
        EXPECT_THAT(paint.keys(), Not(Contains("extra")));
        EXPECT_THAT(takeErrors(), IsEmpty());

        EXPECT_EQ(paint.number("price"), 5);
        EXPECT_EQ(tags().getTable("Paint").number("pack"), 3);
        EXPECT_THAT(takeErrors(),
                    ElementsAre("QZTagsManager: GTM table 'Paint' has value with wrong type in key "
                                "'price'. Expected 'number' got 'string'",
                                EndsWith("'pack'. Expected 'number' got 'nil'")));
    }
    // Both getTable calls for Paint cost one read of the container; getTableWithoutDefault below
    // reads it again.
    EXPECT_EQ(container->tablesRead, 1);
    EXPECT_NE(tags().getTableWithoutDefault("Paint"), nullptr);
    EXPECT_EQ(container->tablesRead, 2);
    // The remote Speed is a table but its default is the number 1, and that mismatch throws.
    EXPECT_THROW(std::ignore = tags().getTable("Speed"), JsonError);
}

TEST_F(QZTagsManagerTest, AsARecordItWalksTheDefaultsAndRefusesWrites) {
    serve(R"({"Paint": {"price": 4, "name": 7, "extra": 1}})"_json);
    config.configQZ.debug = true;
    TagsProxyTable paint = tags().getTable("Paint");
    // The copy follows the keys of the defaults, so extra is lost. Price is the remote 4, name
    // falls back because 7 is no string, and sale becomes null without an error, unlike pack and
    // levels.
    EXPECT_EQ(generalTableCopy(paint),
              R"({"price": 4, "pack": 3, "name": "tin", "sale": null, "levels": [1, 2, 3]})"_json);
    EXPECT_THAT(takeErrors(), ElementsAre(EndsWith("'levels'. Expected 'table' got 'nil'"),
                                          EndsWith("'name'. Expected 'string' got 'number'"),
                                          EndsWith("'pack'. Expected 'number' got 'nil'")));

    EXPECT_EQ(printedBy([&] { paint.set("price", 1); }),
              "WARNING : QZTableProxy : trying to modify a read-only table at key\tprice\t.\n");
    EXPECT_EQ(paint.number("price"), 4);
}

TEST_F(QZTagsManagerTest, TheFirstSourceWithAnAnswerWins) {
    serve(R"({"Speed": 2, "Open": false, "Title": ""})"_json);
    QZGTM channel(std::make_shared<FakeContainer>(R"({"Speed": 3})"_json), config.tags, core().store,
                  core().errors);
    // The channel is asked first, then the served container, then the defaults: Speed is 3 from
    // the channel, and Open is false from the served values. That false counts as an answer, or
    // the default true would come through.
    const QZTagsManager layered(core(), library().tableToFile, config.tags, &channel);

    EXPECT_EQ(tags().getNumber("Speed"), 2);
    EXPECT_EQ(layered.getNumber("Speed"), 3);
    EXPECT_FALSE(layered.getBoolean("Open"));
    EXPECT_EQ(layered.getString("Title"), "park");
}

TEST_F(QZTagsManagerTest, AContainerThatIsNotOpenedIsNotAsked) {
    serve(R"({"Speed": 2})"_json);
    config.store = {.apple = true};
    EXPECT_EQ(tags().getNumber("Speed"), 1);

    restart();
    config.store = {.amazon = true};
    EXPECT_EQ(tags().getNumber("Speed"), 1);
    EXPECT_THAT(takeErrors(), ElementsAre("Missing GTM id for store 'amazon'."));
}

}  // namespace
}  // namespace qz::test
