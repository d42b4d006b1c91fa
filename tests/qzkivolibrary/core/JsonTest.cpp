/*
 * Pins down how JSON text is written, read and checked, and how the table helpers compare, merge,
 * sort and print the values read from it. Most tests build their input with decodeJson from
 * literal text, so a fault in the decoder can show up as a failure in a table test too. Inputs
 * were chosen where an empty list meets an empty object, where false could be taken for a missing
 * value, or where the exact order of a result matters.
 */
#include "qzkivolibrary/core/Json.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/PrintTable.hpp"
#include "qzkivolibrary/core/QZTable.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(JsonText, WritesWholeNumbersWithoutAFractionAndKeepsEveryDigitOfTheOthers) {
    // 3.0 loses its fraction, while 1e300, also a whole number, keeps the exponent form.
    // 9007199254740992 is 2^53, up to which a double holds every integer exactly.
    EXPECT_EQ(encodeJson({{"a", {3.0, -0.5, 1e300, 9007199254740992.0}}}),
              R"({"a":[3,-0.5,1e+300,9007199254740992]})");
    // Compared with plain equality: the text must carry enough digits to give back the very same
    // double, not one close to it.
    const double time = 1767268800.1234567;
    EXPECT_EQ(decodeJson(encodeJson(time)), time);
    EXPECT_THROW(std::ignore = decodeJson("{\"a\":"), JsonError);
    EXPECT_FALSE(tryDecodeJson(""));
}

TEST(JsonText, NestingPastTheLimitIsRefusedBeforeAnyValueIsBuilt) {
    // Repeats the decoder's own limit, which has to change together with this one: depth 100 must
    // pass and 101 must fail.
    constexpr int kJsonDepthLimit = 100;
    const auto nested = [](int depth, std::string_view open = "[", std::string_view close = "]",
                           std::string_view inner = "") {
        std::string text;
        for (int level = 0; level < depth; ++level) text += open;
        text += inner;
        for (int level = 0; level < depth; ++level) text += close;
        return text;
    };
    EXPECT_TRUE(tryDecodeJson(nested(kJsonDepthLimit)));
    // flatten() gives one entry per leaf, so a hundred nested objects around a single 1 count as
    // one.
    EXPECT_EQ(decodeJson(nested(kJsonDepthLimit, R"({"a":)", "}", "1")).flatten().size(), 1);
    // Brackets in strings, escaped quotes among them, nest nothing.
    EXPECT_TRUE(tryDecodeJson(fmt::format(R"(["\"{}", {{"{}": 1}}])", nested(200), nested(200))));
    // The third text opens two levels per repetition, 200,000 in all. Matching "deeper" in the
    // message shows that the depth check refused the text, not some other parse error.
    for (const std::string& deep :
         {nested(kJsonDepthLimit + 1), nested(100'000), nested(100'000, R"({"a":[)", "]}")}) {
        EXPECT_FALSE(tryDecodeJson(deep));
        EXPECT_THAT([&] { std::ignore = decodeJson(deep); }, ThrowsMessage<JsonError>(HasSubstr("deeper")));
    }
}

TEST(JsonText, CheckedReadersNameTheFieldThatIsWrong) {
    const Json record =
        decodeJson(R"({"level": 3.0, "half": 0.5, "huge": 1e12, "none": null, "list": {}, "name": "x"})");
    // 3.0 passes as an int because it is whole, and null counts as missing, so the fallback 7 is
    // used. 1e12 fits 64 bits but not an int, which is why "huge" succeeds here and fails in the
    // loop below.
    EXPECT_EQ(requiredField<int>(record, "level"), 3);
    EXPECT_EQ(fieldOr(record, "none", 7), 7);
    EXPECT_EQ(requiredField<std::int64_t>(record, "huge"), 1'000'000'000'000);
    for (const char* key : {"half", "huge", "name", "absent"}) {
        EXPECT_THAT([&] { std::ignore = requiredField<int>(record, key); },
                    ThrowsMessage<JsonError>(HasSubstr(key)));
    }
    // An empty object is accepted as a list and an empty array as a record without fields. A
    // filled array is no record, so even an optional field of [1] throws.
    EXPECT_TRUE(listField(record, "list").is_array());
    EXPECT_TRUE(recordField(Json::array(), "absent").is_object());
    EXPECT_THROW(std::ignore = recordField(record, "name"), JsonError);
    EXPECT_THROW(std::ignore = optionalField<bool>(Json::array({1}), "a"), JsonError);
}

TEST(QZTable, CompareAsksWhetherTheFirstContainsTheSecond) {
    const Json larger = decodeJson(R"({"off": false, "n": {"a": 1, "b": [1, 2]}, "e": []})");
    const Json smaller = decodeJson(R"({"off": false, "n": {"b": [1]}, "e": {}})");
    // Every key of the smaller value is in the larger one with a containing value: [1, 2] contains
    // [1], and the empty list matches the empty object. The other way round "a" is missing.
    EXPECT_TRUE(compare(larger, smaller));
    EXPECT_FALSE(compare(smaller, larger));
    EXPECT_FALSE(equals(larger, smaller));
    EXPECT_TRUE(equals(decodeJson(R"({"e": []})"), decodeJson(R"({"e": {}})")));
}

TEST(QZTable, DefaultsFillGapsAndMergingOverwrites) {
    const Json defaults =
        decodeJson(R"({"x": 2, "y": 3, "n": {"a": 2, "b": 2}, "l": [7, 8], "e": {"k": 1}})");
    Json filled = decodeJson(R"({"x": false, "n": {"a": 1, "c": 1}, "l": [1], "e": []})");
    // Copied before insertDefaultKeys gets filled, so that both calls start from the same input.
    Json merged = filled;
    // false is a value, not a gap, so x stays false. Lists are filled by position: [1] with
    // defaults [7, 8] becomes [1, 8].
    EXPECT_EQ(
        insertDefaultKeys(filled, defaults),
        decodeJson(R"({"x": false, "y": 3, "n": {"a": 1, "b": 2, "c": 1}, "l": [1, 8], "e": {"k": 1}})"));
    EXPECT_EQ(merge(merged, defaults),
              decodeJson(R"({"x": 2, "y": 3, "n": {"a": 2, "b": 2, "c": 1}, "l": [7, 8], "e": {"k": 1}})"));
}

TEST(QZTable, ListHelpers) {
    std::vector list{5, 1, 4};
    // The pivot 1 is the smallest element and ends at index 0, leaving {1, 4, 5}. The union then
    // skips 4, which is present, and adds 3 once although it is given twice.
    EXPECT_EQ(qz::partition(list, 0, 2, 1), 0U);
    unionArray(list, {4, 3, 3});
    EXPECT_THAT(list, testing::ElementsAre(1, 4, 5, 3));
    // 10000 is the answer for an empty list, not a ceiling: larger elements still give their own
    // minimum.
    EXPECT_EQ(minElement({}), 10000);
    EXPECT_EQ(minElement(std::vector<double>{30000, 20000}), 20000);
}

TEST(QZTable, QuicksortSplitsAtTheMiddleAndKeepsNoOrderAmongEquals) {
    std::vector list{3, 1, 2};
    quicksort(list);
    EXPECT_THAT(list, testing::ElementsAre(1, 2, 3));

    using Entry = std::pair<int, char>;
    // The expected order fixes the exact swaps, not just the sorting. A stable sort would give c,
    // a, b, d, e, so replacing the algorithm with one changes this result.
    std::vector<Entry> entries{{1, 'a'}, {1, 'b'}, {0, 'c'}, {2, 'd'}, {2, 'e'}};
    quicksort(entries, [](const Entry& x, const Entry& y) { return x.first < y.first; });
    EXPECT_THAT(entries, testing::ElementsAre(Entry{0, 'c'}, Entry{1, 'b'}, Entry{1, 'a'}, Entry{2, 'e'},
                                              Entry{2, 'd'}));

    std::vector part{9, 5, 1, 0};
    // Both bounds are zero-based and inclusive: positions 1 and 2 are sorted, while 9 and 0 stay
    // in place.
    quicksort(part, 1, 2);
    EXPECT_THAT(part, testing::ElementsAre(9, 1, 5, 0));
}

TEST(PrintTable, ShowsOneFieldALineWithinItsLimits) {
    const Json value = decodeJson(R"({"a": ["7", 7, {"deep": 1}], "key": "secret", "skip": {"x": 1}})");
    // skipValues holds a pointer into value, so value must outlive the options. As value is const,
    // operator[] also needs the key to exist.
    const PrintTableOptions options{
        .maxDepth = 2, .skipKeys = {"key"}, .skipValues = {&value["skip"]}, .indentSize = 1};
    EXPECT_EQ(printedBy([&] { printTable(value, options); }), R"(printTable call :
 table {
  ["a"] = table {
   [1] = "7",
   [2] = 7,
   [3] = table {
    (max depth limit reached)
   },
  },
  ["key"] = (skipped),
  ["skip"] = table { (skipped) },
 }
)");
    // Long output is split, and the later pieces carry a header of their own.
    EXPECT_THAT(printedBy([] { printTable(std::vector<int>(7000)); }),
                HasSubstr("printTable call (cont.) :\n"));
}

}  // namespace
}  // namespace qz::test
