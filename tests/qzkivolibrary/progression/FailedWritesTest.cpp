/*
 * Plays a purchase, an upgrade and a level-up again and again, failing another file write in each
 * round and locking the database in the last. A first round without faults counts the writes and
 * gives the expected end state. After a round a restarted library must read, store by store, the
 * old state or the new, and for the balances one that was passed through on the way. The rounds
 * start from the same saved copy of the documents.
 */
#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "qzkivolibrary/economy/QZProductsDB.hpp"
#include "qzkivolibrary/economy/QZUpgradables.hpp"
#include "qzkivolibrary/progression/QZPlayerLevelManager.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"
#include "support/TempDirectory.hpp"

namespace qz::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

/// What the stores hold, read by a library that has just started.
struct Stored {
    // Kept as JSON text, so that balances can be compared and put in a set.
    std::string balances;
    int packs = 0;
    int rocket = 0;
    int level = 0;
    double experience = 0;

    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& stored, std::ostream* out) {
    *out << stored.balances << " packs " << stored.packs << " rocket " << stored.rocket << " level "
         << stored.level << " experience " << stored.experience;
}

// A purchase from the database catalogue, an upgrade and a level-up, while each write in turn fails.
struct FailedWritesTest : LibraryFixture {
    FailedWritesTest() {
        device = *engine::DeviceInfo::preset("simulator");  // where every table and setting is a file
        config.credits = [](const QZTagsManager&) {
            return QZCreditsConfig{{"gems", 10}, {"coins", 300}, {"paint", 0}};
        };
    }

    QZUpgradable rocket() {
        return {bus(),
                library().products,
                library().shop,
                "rocket",
                {.levels = {{}, {}},
                 .chargeCredits = std::map<std::string, PriceMap, std::less<>>{{"coins", {{"coins", 100}}}}}};
    }

    /// Plays the three, and notes each state that the balances pass through.
    void play(bool lockDatabase) {
        QZProductsDB catalogue(engine(), library().db, core().errors, library().credits);
        QZShop shop(core(), library().credits, catalogue, library().i18n);
        QZUpgradable upgradable = rocket();
        QZPlayerLevelManager levels(engine().runtime, library().settings);
        const auto listener = bus().registerListener(
            kCreditsChanged, [&] { balancesSeen.insert(encodeJson(library().credits.balances())); });

        std::optional<SqlConnection> holder;
        if (lockDatabase) {
            // BEGIN IMMEDIATE takes SQLite's write lock on a second connection, so the shop's
            // purchase cannot be written to the database.
            holder.emplace(library().db.path(), false);
            holder->run("BEGIN IMMEDIATE");
        }
        // The purchase must fail exactly when the database is locked; a failing file write must
        // not make it throw.
        EXPECT_EQ(lockDatabase,
                  !safeCall(library().core.errors, [&] { shop.buy(catalogue.getProduct("pack")); }));
        // Closing the connection ends its transaction, so the lock is gone before the upgrade and
        // the level-up.
        holder.reset();
        upgradable.upgrade("coins");
        levels.increaseExperience(2000);
    }

    Stored read() {
        QZProductsDB catalogue(engine(), library().db, core().errors, library().credits);
        const ProductPtr pack = catalogue.getProduct("pack");
        QZPlayerLevelManager levels(engine().runtime, library().settings);
        return {encodeJson(library().credits.balances()), catalogue.getPurchaseCount(*pack),
                rocket().getLevel(), levels.getLevel(), levels.getCurrentExperience()};
    }

    /// Brings back the documents of before the play, for the next start.
    void rewind() {
        restart();
        for (const auto& file : fs::directory_iterator(documents())) fs::remove_all(file);
        fs::copy(before.path(), documents(), fs::copy_options::recursive);
    }

    support::TempDirectory before;
    // Collects over the rounds without being cleared, so a balance seen in an earlier round stays
    // acceptable.
    std::set<std::string> balancesSeen;
};

TEST_F(FailedWritesTest, EveryStoreHoldsTheOldStateOrTheNew) {
    {
        // The scope ends before restart(), so no catalogue outlives the library it was built on.
        QZProductsDB catalogue(engine(), library().db, core().errors, library().credits);
        catalogue.createDB({{"pack",
                             {.purchaseCredits = {{"paint", 3}},
                              .chargeCredits = CreditList{{"gems", 2}},
                              .consumable = true}}});
    }
    restart();
    fs::copy(documents(), before.path(), fs::copy_options::recursive);
    const Stored old = read();
    balancesSeen.insert(old.balances);

    int writes = 0;
    // Returning 0 lets the operation through, so this injector just counts. It stays until the
    // saves have settled, to count late writes too.
    engine().files.setFaultInjector([&](engine::FileOperation operation, const fs::path&) {
        if (operation == engine::FileOperation::Write) ++writes;
        return 0;
    });
    play(false);
    settleSaves();
    engine().files.setFaultInjector({});
    restart();
    const Stored played = read();
    // The pack costs 2 of 10 gems and brings 3 paint; the upgrade takes 100 of 300 coins.
    EXPECT_EQ(played, (Stored{R"({"coins":200,"gems":8,"paint":3})", 1, 2, 2, 2000}));
    ASSERT_GT(writes, 3);

    const auto check = [&](const Stored& found) {
        EXPECT_THAT(balancesSeen, Contains(found.balances));
        EXPECT_THAT(found.packs, AnyOf(old.packs, played.packs));
        EXPECT_THAT(found.rocket, AnyOf(old.rocket, played.rocket));
        // Compared as a pair, so a new level beside the old experience fails. The stores above may
        // each be old or new on their own.
        EXPECT_THAT(std::pair(found.level, found.experience),
                    AnyOf(std::pair(old.level, old.experience), std::pair(played.level, played.experience)));
    };
    // Writes are numbered from 0: if there were 5, rounds 0 to 4 would fail one each, and round 5,
    // past the last, would lock the database.
    for (int failing = 0; failing <= writes; ++failing) {
        SCOPED_TRACE(failing);
        rewind();
        const bool lockDatabase = failing == writes;
        int count = 0;
        engine().files.setFaultInjector([&](engine::FileOperation operation, const fs::path&) {
            // The && keeps other operations out of the count, and as the count only rises, at most
            // one write per round gets EIO.
            return operation == engine::FileOperation::Write && count++ == failing ? EIO : 0;
        });
        play(lockDatabase);
        settleSaves();
        engine().files.setFaultInjector({});
        takeErrors();
        restart();
        const Stored found = read();
        check(found);
        // The upgrade still goes through in this round, hence 200 coins, while gems and paint stay
        // as they were.
        if (lockDatabase) {
            EXPECT_EQ(found.packs, 0);
            EXPECT_EQ(found.balances, R"({"coins":200,"gems":10,"paint":0})")
                << "nothing charged for the pack";
        }
        // Another start must read the same, so loading after a failure may not change what is
        // stored.
        restart();
        EXPECT_EQ(read(), found) << "read again";
    }
}

}  // namespace
}  // namespace qz::test
