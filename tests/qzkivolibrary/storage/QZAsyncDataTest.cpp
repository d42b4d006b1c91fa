/*
 * Checks which writes to a QZAsyncData are announced on the bus, under which path, and what
 * reaches the disk. Listeners append "key=value" to heard, and takeHeard empties it, so an
 * expectation covers what came since the last call.
 */
#include "qzkivolibrary/storage/QZAsyncData.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZAsyncDataTest : LibraryFixture {
    QZAsyncData make(QZAsyncDataConfig dataConfig = {}) {
        dataConfig.notificationsPrefix = {"data"};
        return {bus(), library().tableToDisk, std::move(dataConfig)};
    }

    // Assigning listener ends the subscription it held before, so only the latest path is heard.
    void listenAt(const QZAsyncData::Announcement& signal) {
        listener = bus().registerListener(signal, [this](const Json& value, const std::string& key) {
            heard.push_back(key + "=" + value.dump());
        });
    }

    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    Subscription listener;
};

TEST_F(QZAsyncDataTest, AnnouncesChangesAndEveryWriteOfATable) {
    listenAt({"data"});
    QZAsyncData data = make();
    // Null over a missing key and the second 1 change nothing and stay silent. The second empty
    // array is announced although it is equal, because a table counts as written each time.
    for (const Json& value : {Json(), Json(1), Json(1), Json::array(), Json::array(), Json()}) {
        data.writeLocalData("a", value);
    }
    EXPECT_THAT(takeHeard(), ElementsAre("a=1", "a=[]", "a=[]", "a=null"));

    data.clearLocalData();
    EXPECT_THAT(takeHeard(), ElementsAre("a=null"));
}

TEST_F(QZAsyncDataTest, StaticFieldsAnnounceOnlyTheListedKeysUnderTheirWords) {
    // With no words listed, "a" is announced under its own key; "b" goes under x, y. A listener at
    // the bare prefix hears both, while "c" is saved without a sound.
    QZAsyncData data = make({.dataNotifications = {{"a", {}}, {"b", {"x", "y"}}}, .staticFields = true});
    listenAt({"data"});
    for (const char* key : {"a", "b", "c"}) data.writeLocalDataAndSave(key, 1);
    EXPECT_THAT(takeHeard(), ElementsAre("a=1", "b=1"));
    EXPECT_EQ(QZAsyncData::peekDataFile(library().tableToDisk)["c"], 1);

    listenAt({"data", "x", "y"});
    data.notifyAllCurrentData();
    listenAt({"data", "a"});
    data.notifyAllCurrentData();
    EXPECT_THAT(takeHeard(), ElementsAre("b=1", "a=1"));
}

TEST_F(QZAsyncDataTest, AListenerThatSavesDuringTheRestoreLosesNothing) {
    QZAsyncData data = make({.shouldNotifyNils = false});
    data.writeLocalData("a", 1);
    data.writeLocalData("b", 2);
    listenAt({"data"});
    data.hibernateData();
    EXPECT_TRUE(data.getLocalData().empty());

    // The save happens while "a" is being announced. All values must be back in memory by then, or
    // the file would be overwritten without "b".
    const auto saver = bus().registerListener(Signal<>{"data", "a"}, [&] { data.overwriteSavedData(); });
    data.restoreLocalData();
    EXPECT_THAT(takeHeard(), ElementsAre("a=1", "b=2"));
    EXPECT_EQ(QZAsyncData::peekDataFile(library().tableToDisk), R"({"a": 1, "b": 2})"_json);
}

}  // namespace
}  // namespace qz::test
