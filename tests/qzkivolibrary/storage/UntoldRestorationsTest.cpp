/*
 * Damages saved files, lets a store recover what it can, and checks that the notice of each
 * recovery stays on disk until it has been told. The stores and the notice work on one file system
 * and report to one error sink. The list held in memory is compared with the one that a freshly
 * built store reads back.
 */
#include "qzkivolibrary/storage/UntoldRestorations.hpp"

#include <string>
#include <vector>

#include "StoreFixture.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct UntoldRestorationsTest : Test, StoreFixture {
    /// What the notice holds, as the next start would read it.
    std::vector<Restoration> kept() {
        // A second store over the same files starts with nothing in memory, so what it returns has
        // to come from disk.
        QZTableToFile again{files, errors};
        return UntoldRestorations(again, again).untold();
    }

    QZTableToFile store{files, errors};
    QZTableToFile rows{files, errors};
    const Location park{"park.json"};
    const Location scores{"scores.json"};
};

MATCHER_P3(IsRestoration, fileName, restored, inPart, "") {
    // Compares only whether savedAt has a value, since the time itself differs from run to run.
    return arg.location.fileName == fileName && arg.savedAt.has_value() == restored && arg.inPart == inPart;
}

TEST_F(UntoldRestorationsTest, KeepsEachUntilItIsToldAndNoLonger) {
    // Two writes are needed: the second leaves oldPark behind as the earlier generation, which
    // read returns once park.json is damaged.
    store.write(oldPark, park);
    store.write(newPark, park);
    put("park.json", "{");
    put("scores.json", R"({"ann": 3, "bob": "x"})");
    UntoldRestorations untold{store, rows};
    std::vector<std::string> noted;
    const auto listening =
        untold.noted.listen([&](const Restoration& each) { noted.push_back(each.location.fileName); });

    EXPECT_EQ(store.read(park), oldPark);
    // get<int> throws on bob's string, so the file counts as read in part and its restoration has
    // no savedAt.
    rows.readEntries(scores, [](const std::string&, const Json& value) { (void)value.get<int>(); });
    EXPECT_THAT(noted, ElementsAre("park.json", "scores.json"));
    const auto both =
        ElementsAre(IsRestoration("park.json", true, false), IsRestoration("scores.json", false, true));
    EXPECT_THAT(untold.untold(), both);
    EXPECT_THAT(kept(), both);

    // Drops one restoration from the front of the list: park.json goes and scores.json stays, in
    // memory and on disk alike.
    untold.told(1);
    EXPECT_THAT(untold.untold(), ElementsAre(IsRestoration("scores.json", false, true)));
    EXPECT_THAT(kept(), ElementsAre(IsRestoration("scores.json", false, true)));
    untold.told(1);
    EXPECT_THAT(kept(), IsEmpty());
    // A damaged notice is read from its generation, which tells nothing that was told either.
    EXPECT_EQ(contentsOf(std::string(UntoldRestorations::kFileName) + "-previous"),
              contentsOf(std::string(UntoldRestorations::kFileName)));
    (void)takeErrors();
}

TEST_F(UntoldRestorationsTest, ADamagedNoticeIsReportedAndToldAsNothing) {
    // The syntax is valid but the file is named by a number, so the damage shows only when the
    // entry is interpreted.
    put(std::string(UntoldRestorations::kFileName), "[{\"file\": 7}]");
    const UntoldRestorations untold{store, rows};
    EXPECT_THAT(untold.untold(), IsEmpty());
    // Draining the sink here leaves the last check to cover just the second start, made inside
    // kept().
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(std::string(UntoldRestorations::kFileName))));
    EXPECT_THAT(kept(), IsEmpty());
    EXPECT_THAT(takeErrors(), IsEmpty()) << "set aside, not found again";
}

}  // namespace
}  // namespace qz::test
