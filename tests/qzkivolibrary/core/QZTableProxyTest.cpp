/*
 * Checks views that stand in front of JSON records, and the general helpers that walk such views,
 * lazy tables and plain JSON alike. A view reads through an index function and hands writes to
 * another function, which in the read-only case drops them with or without a warning. Positions in
 * lists count from one and are written as text when used as keys.
 */
#include "qzkivolibrary/core/QZTableProxy.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/QZLazyTable.hpp"
#include "qzkivolibrary/core/QZNonStandardTableUtil.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Builds a fresh record at each call, so a test can compare its data with an untouched copy. The
// field "len" is there to clash with an operation of the view.
std::shared_ptr<const Json> park() {
    return std::make_shared<const Json>(
        R"({"name": "Taffy", "len": 7, "stands": [10, 20, {"kind": "cone"}], "owner": {"age": 9}})"_json);
}

// Throws if the value is plain JSON, so using it also checks that a nested record came back as a
// view.
const QZTableProxy& proxyOf(const QZTableProxy::Value& value) {
    return std::get<QZTableProxy>(value);
}

TEST(QZTableProxy, AReadOnlyViewWrapsEachNestedRecordAnewAndDropsEveryWrite) {
    auto data = park();
    auto view = QZTableProxy::newReadOnly(data, true);
    // The nested view takes over the warning setting, as the message for "age" below shows.
    auto owner = proxyOf(view["owner"]);
    EXPECT_EQ(std::get<Json>(proxyOf(proxyOf(view["stands"])["3"])["kind"]), "cone");

    const std::string printed = printedBy([&] {
        view.set("name", "Fudge");
        owner.set("age", 10);
        view.set("new", 1);
    });
    EXPECT_EQ(printed,
              "WARNING : QZTableProxy : trying to modify a read-only table at key\tname\t.\n"
              "WARNING : QZTableProxy : trying to modify a read-only table at key\tage\t.\n"
              "WARNING : QZTableProxy : trying to modify a read-only table at key\tnew\t.\n");
    EXPECT_EQ(*data, *park());
    EXPECT_EQ(std::get<Json>(view["name"]), "Taffy");

    auto quiet = QZTableProxy::newReadOnly(data, false);
    EXPECT_EQ(printedBy([&] { quiet.set("name", "Fudge"); }), "");

    // A nested view keeps what it shows alive.
    data.reset();
    view = quiet;
    EXPECT_EQ(std::get<Json>(owner["age"]), 9);
}

TEST(QZTableProxy, ItsOwnOperationsShadowFieldsOfTheSameName) {
    auto view = QZTableProxy::newReadOnly(park(), true);
    // A field named like an operation reads as null through the view, although the record holds 7.
    EXPECT_TRUE(std::get<Json>(view["len"]).is_null());
    // The length counts list positions, and this record has only named fields.
    EXPECT_EQ(view.len(), 0U);
    // A write to an operation's name is dropped without a word, even with warnings on.
    EXPECT_EQ(printedBy([&] { view.set("pairs", 1); }), "");
}

TEST(QZTableProxy, WalksItsRecordInOrderReadingThroughItsOwner) {
    const auto list = std::make_shared<const Json>(R"([1, 2, 3])"_json);
    // Reads each number doubled, except that 2 reads as null, to see how a walk treats a null in
    // the middle.
    const QZTableProxy doubled(
        list,
        [](const Json& t, const std::string& key) -> QZTableProxy::Value {
            const Json* entry = tableEntry(t, key);
            return entry && *entry != 2 ? Json(entry->get<int>() * 2) : Json();
        },
        QZTableProxy::readOnlyNewIndex(false));
    std::vector<std::pair<std::size_t, Json>> visited;
    doubled.ipairs([&](std::size_t at, const QZTableProxy::Value& value) {
        visited.emplace_back(at, std::get<Json>(value));
    });
    // The walk follows the record and not the values read, so the null at position 2 does not end
    // it.
    EXPECT_THAT(visited, ElementsAre(Pair(1, 2), Pair(2, Json()), Pair(3, 6)));
    EXPECT_EQ(doubled.len(), 3U);

    const auto view = QZTableProxy::newReadOnly(park(), false);
    std::vector<std::string> keys;
    view.pairs([&](const std::string& key, const QZTableProxy::Value&) { keys.push_back(key); });
    // Keys come in sorted order, as the JSON library keeps its objects, and "len" is visited
    // although reading it gives null.
    EXPECT_THAT(keys, ElementsAre("len", "name", "owner", "stands"));
    EXPECT_EQ(view.next("owner")->first, "stands");
    EXPECT_FALSE(view.next("stands"));
    // An unknown key ends the walk in the same way as the last one.
    EXPECT_FALSE(view.next("absent"));
}

TEST(QZNonStandardTableUtil, WalksProxiesAndLazyTablesThroughTheirOwnOperations) {
    const auto view = QZTableProxy::newReadOnly(park(), false);
    Json copy = generalTableCopy(view);
    copy["len"] = 7;  // a proxy's own names are not its fields
    EXPECT_EQ(copy, *park());
    EXPECT_TRUE(copy["stands"].is_array());
    EXPECT_EQ(generalLen(proxyOf(view["stands"])), 3U);

    int runs = 0;
    QZLazyTable<int, std::string> lazy;
    lazy.set(1, "a");
    lazy.set(2, QZLazyTable<int, std::string>::Thunk{[&runs] {
                 ++runs;
                 return std::string("b");
             }});
    EXPECT_EQ(generalLen(lazy), 2U);
    EXPECT_EQ(generalTableCopy(lazy), R"(["a", "b"])"_json);
    EXPECT_EQ(generalTableCopy(lazy), R"(["a", "b"])"_json);
    // The thunk ran for the first copy, and the second used the stored value.
    EXPECT_EQ(runs, 1);
}

TEST(QZNonStandardTableUtil, WalksPlainJsonAsItStands) {
    const Json list = R"([1, null, 3])"_json;
    std::vector<std::size_t> positions;
    generalIpairs(list, [&](std::size_t at, const Json&) { positions.push_back(at); });
    // A walk over plain JSON stops at the first null, unlike the walk through a view, while the
    // length still counts all three entries.
    EXPECT_THAT(positions, ElementsAre(1));
    EXPECT_EQ(generalLen(list), 3U);

    const Json record = R"({"b": 2, "a": 1})"_json;
    std::vector<std::string> keys;
    generalPairs(record, [&](const std::string& key, const Json&) { keys.push_back(key); });
    EXPECT_THAT(keys, ElementsAre("a", "b"));
    EXPECT_EQ(generalNext(record, "a")->second, 2);
    EXPECT_FALSE(generalNext(record, "b"));
    // Starting from no key gives the first entry, with its position as text.
    EXPECT_EQ(generalNext(list, std::nullopt)->first, "1");
    EXPECT_EQ(generalTableCopy(record), record);
}

}  // namespace
}  // namespace qz::test
