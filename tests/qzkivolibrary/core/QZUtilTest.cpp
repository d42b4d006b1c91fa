/*
 * Tests small helpers for strings, clocks, keys, files and lazily computed tables, each on its
 * own. The file test runs on the library fixture and injects write errors, while the others need
 * only their inputs.
 */
#include "qzkivolibrary/core/QZUtil.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/QZLazyTable.hpp"
#include "qzkivolibrary/core/QZString.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;

TEST(QZString, SplitDropsOnlyALeadingAndATrailingEmptyPiece) {
    // An empty piece between two separators is kept, and only those at the ends are dropped.
    EXPECT_THAT(split("a..b", "."), ElementsAre("a", "", "b"));
    EXPECT_THAT(split(".a.", "."), ElementsAre("a"));
    EXPECT_THAT(split("a, b", ", "), ElementsAre("a", "b"));
    EXPECT_THAT(split("", "."), ElementsAre());
}

TEST(QZUtil, SeedsFromTheFastestDigitsOfTheClock) {
    // Read backwards, the digits 176726880125 begin with 521088627, so the hundredths, which
    // change fastest, come first in the seed.
    EXPECT_EQ(seedFromClock(1767268801.25), 521088627U);
}

TEST(QZUtil, KeysAreNumberedWithinTheirGroupOrNamedInDebugBuilds) {
    EnumerationKeys keys(false);
    const int group = keys.newKeyGroup();
    // The name plays no part here: the default group counts 1, 2, and the new group starts again
    // at 1.
    EXPECT_THAT((std::vector{keys.newKey("a"), keys.newKey("a"), keys.newKey("b", group)}),
                ElementsAre("1", "2", "1"));
    EXPECT_EQ(EnumerationKeys(true).newKey("a"), "a");
}

TEST(QZUtil, ReadsTimeStampsInAnyZone) {
    EXPECT_EQ(makeTimeStamp("2026-01-01T12:00:00Z"), 1767268800);
    // 08:30 in a zone three and a half hours behind UTC is 12:00 UTC, plus the half second.
    EXPECT_EQ(makeTimeStamp("2026-01-01T08:30:00.5-03:30"), 1767268800.5);
    EXPECT_FALSE(makeTimeStamp("2026-01-01"));
}

using CopyFileTest = LibraryFixture;

TEST_F(CopyFileTest, ReplacesATargetOnlyWhenAskedAndOnlyWhole) {
    constexpr auto kDocuments = engine::Directory::Documents;
    auto& files = engine().files;
    const auto copy = [&](bool overwrite) {
        return copyFile(files, "a", kDocuments, "b", kDocuments, overwrite);
    };
    EXPECT_EQ(copy(true), CopyResult::NoSource);
    EXPECT_FALSE(doesFileExist(files, "a", kDocuments));
    files.write("a", kDocuments, "new");
    files.write("b", kDocuments, "old");
    EXPECT_TRUE(doesFileExist(files, "a", kDocuments));
    EXPECT_EQ(copy(false), CopyResult::TargetExists);

    // Makes each write fail as if the disk were full, while other operations go through.
    files.setFaultInjector(
        [](auto operation, auto&) { return operation == engine::FileOperation::Write ? ENOSPC : 0; });
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(copy(true), CopyResult::Failed); }), "write error!\n");
    // A failed copy must leave the old target as it was.
    EXPECT_EQ(files.read("b", kDocuments), "old");

    files.setFaultInjector({});
    EXPECT_EQ(copy(true), CopyResult::Copied);
    EXPECT_EQ(files.read("b", kDocuments), "new");
}

TEST(QZLazyTable, ComputesAValueOnceItSucceeds) {
    using Table = QZLazyTable<int, std::string>;
    Table table;
    int runs = 0;
    // The first run throws and the second returns another thunk, which is evaluated in turn to
    // give "late".
    table.set(1, Table::Thunk{[&] {
                  if (++runs == 1) throw std::runtime_error("not yet");
                  return Table::Thunk{[] { return "late"; }};
              }});
    table.set(3, "plain");
    // With keys 1 and 3 the length is 3, so it is the highest key and not the number of entries.
    EXPECT_EQ(table.len(), 3);
    // A failed thunk stays in the table, so the walk below can try it again.
    EXPECT_THROW(std::ignore = table.get(1), std::runtime_error);

    std::vector<std::string> visited;
    table.pairs([&](int, const auto& value) { visited.push_back(*value); });
    // The ready value is visited before the computed one, despite its higher key.
    EXPECT_THAT(visited, ElementsAre("plain", "late"));
    // The list ends at the gap at key 2, so the value at 3 is left out.
    EXPECT_THAT(table.list(), ElementsAre("late"));
    EXPECT_EQ(runs, 2);
    table.erase(3);
    EXPECT_EQ(table.len(), 1);
}

}  // namespace
}  // namespace qz::test
