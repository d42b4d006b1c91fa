/*
 * Checks which value a settings read yields and when a write reaches the JSON file. Values come
 * from the stored file, the caller's default or the configured defaults, in that order. The tests
 * either use the library's own settings or build a second object over a prepared file, and then
 * compare what was read with what is on disk.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZSettingsFileTest : LibraryFixture {
    QZSettingsFile& settings() { return library().settings; }
    // Throws when the table is missing, so something must have been saved before this is called.
    Json stored(std::string name = "QZSettingsFile.json") {
        return library().tableToDisk.read({name}).value();
    }

    void startFrom(const Json& table) {
        library().tableToDisk.write(table, {"QZSettingsFile.json"});
        // Built after the write, so that it finds the prepared table; a repeated call replaces the
        // earlier object.
        reopened.emplace(engine(), library().tableToDisk, config.settings);
    }

    std::optional<QZSettingsFile> reopened;
};

TEST_F(QZSettingsFileTest, AStoredValueComesBeforeTheCallersDefaultAndThatBeforeTheConfigured) {
    config.settings = {{"world", 1.0}};
    EXPECT_EQ(settings().read<int>("world"), 1);
    EXPECT_EQ(settings().read("world", 5), 5);
    EXPECT_EQ(settings().read("other"), nullptr);

    settings().write("world", 3);
    settings().write("music", false);
    settings().write("skin", "berry");
    restart();
    EXPECT_EQ(settings().read("world", 5), 3);
    EXPECT_FALSE(settings().read("music", true));
    EXPECT_EQ(settings().read<std::string>("skin"), "berry");

    settings().remove("world");
    EXPECT_EQ(settings().read<int>("world"), 1);
    EXPECT_FALSE(stored().contains("world"));
}

TEST_F(QZSettingsFileTest, ADeferredWriteIsSavedOnSuspendAndOnExit) {
    // Puts a file on disk first, as stored() would otherwise have nothing to return below.
    settings().save();
    settings().write("finds", 1, Save::Later);
    EXPECT_FALSE(stored().contains("finds"));
    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_EQ(stored()["finds"], 1);

    settings().write("finds", 2, Save::Later);
    restart();
    EXPECT_EQ(settings().read<int>("finds"), 2);
}

TEST_F(QZSettingsFileTest, DropsOnlyAValueOfTheWrongTypeAndKeepsTheOriginal) {
    config.settings = {{"world", 4.0}};
    const Json original = R"({"world": "two", "fromTheFuture": {"a": [1, 2]}})"_json;
    startFrom(original);
    EXPECT_EQ(reopened->read<int>("world"), 4) << "the configured default in its place";
    EXPECT_EQ(reopened->read("world", 1), 1);
    // Two reads of the bad value lead to a single report.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'world'")));

    reopened->save();
    EXPECT_EQ(stored(), R"({"fromTheFuture": {"a": [1, 2]}})"_json);
    EXPECT_EQ(stored("QZSettingsFile.json-damaged"), original);
}

TEST_F(QZSettingsFileTest, StartsEmptyFromAList) {
    for (const Json& list : {Json::array(), Json::array({1, 2})}) {
        startFrom(list);
        reopened->write("world", 2);
        EXPECT_EQ(stored(), (Json{{"world", 2}}));
        // An empty list passes without a word, while a list with elements is reported.
        EXPECT_EQ(takeErrors().empty(), list.empty());
    }
}

TEST_F(QZSettingsFileTest, ANullWriteRemovesTheKeyAtOnceAndTheConfiguredDefaultIsReadAgain) {
    config.settings = {{"world", 1.0}, {"skin", std::string("berry")}};
    const auto read = [this](std::string_view key) {
        const Json* value = settings().read(key);
        return value ? *value : Json("nothing");
    };
    EXPECT_EQ(read("skin"), "berry");
    settings().write("world", 3);
    // A null value is no stored value: the 3 written just before gives way to the configured 1.
    settings().write("world", Json());
    EXPECT_EQ(read("world"), 1);

    // Killed before anything else is saved: the next start has no world of its own either.
    reopened.emplace(engine(), library().tableToDisk, config.settings);
    EXPECT_EQ(reopened->read<int>("world"), 1);
    EXPECT_FALSE(stored().contains("world"));
}

TEST_F(QZSettingsFileTest, AValueTakenFromTheLastGoodCopyComesBeforeTheConfiguredDefault) {
    config.settings = {{"world", 1.0}};
    settings().write("world", 3);
    // A string where a number is configured is dropped at the read, which then yields the 3 saved
    // before it and not the configured 1.
    settings().write("world", "two");
    EXPECT_EQ(settings().read<int>("world"), 3);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'world'")));
    // Saving now puts the recovered 3 in the file in place of "two".
    settings().save();
    EXPECT_EQ(stored()["world"], 3);
}

}  // namespace
}  // namespace qz::test
