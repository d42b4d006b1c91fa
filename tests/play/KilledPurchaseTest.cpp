#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/config/Themes.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;

/// What the player owns, as a restart finds it.
struct Owned {
    double coins = 0;
    double gems = 0;
    int buildings = 0;
    int built = 0;  // whose construction is over
    bool theme = false;
    int purchases = 0;

    friend bool operator==(const Owned&, const Owned&) = default;
};

std::ostream& operator<<(std::ostream& out, const Owned& owned) {
    return out << fmt::format("{} coins, {} gems, {} buildings ({} built), theme {}, {} purchases",
                              owned.coins, owned.gems, owned.buildings, owned.built, owned.theme,
                              owned.purchases);
}

/// Stops the program at each write, sync and rename during a purchase, by keeping the disk as it stands
/// before the call, and starts it again on each of those disks. The saves are written on their own thread
/// while the game plays on, as for a player, so the calls are the writer's.
class KilledPurchase : public BuildingsFixture {
protected:
    KilledPurchase() {
        options.device = *engine::DeviceInfo::preset("simulator");  // where every save is a file
        options.settleSaves = false;
        options.prepare = [this, prepare = options.prepare](engine::Engine& engine) {
            if (beforeStart) beforeStart();
            if (prepare) prepare(engine);
        };
    }

    /// Once the buildings have seen their clocks, which tick each second.
    Owned owned() {
        driver().wait(1100);
        const auto all = context().park.all();
        const auto isBuilt = [](const Building* building) {
            return building->state() != BuildingState::Building;
        };
        const qz::Json products =
            context().tableToDisk.read({"QZProductsFile.json"}).value_or(qz::Json::object());
        int purchases = 0;
        for (const auto& product : products) purchases += product.value("purchaseCount", 0);
        return {.coins = balance(),
                .gems = balance(kCreditHardCurrency),
                .buildings = game().savedBuildings.len(),
                .built = judgesConstruction ? static_cast<int>(std::ranges::count_if(all, isBuilt)) : 0,
                .theme = balance(kThemes[0].credit) != 0,
                .purchases = purchases};
    }

    /// Runs `step`, keeping the disk as it stands before each write, sync and rename of a file, before each
    /// statement that changes a database (a transaction reaches the disk whole or not at all), and once more
    /// at the end. Answers the number of disks kept.
    int keepDisksDuring(const std::function<void()>& step) {
        disks_.emplace();
        int count = 0;
        std::mutex keeping;
        const auto keepDisk = [&] {
            const std::scoped_lock lock(keeping);
            fs::copy(documents.path(), disks_->path() / std::to_string(count++));
        };
        driver().settleSaves();
        driver().engine().files.setFaultInjector([&](engine::FileOperation operation, const fs::path&) {
            using enum engine::FileOperation;
            if (operation == Write || operation == Sync || operation == Rename) keepDisk();
            return 0;
        });
        game().library.db.trace = [&](std::string_view, std::string_view statement) {
            const auto changes = [&](std::string_view verb) { return statement.starts_with(verb); };
            if (changes("INSERT") || changes("UPDATE") || changes("DELETE") || changes("COMMIT")) keepDisk();
        };
        step();
        driver().settleSaves();
        driver().engine().files.setFaultInjector({});
        game().library.db.trace = {};
        keepDisk();
        return count;
    }

    /// Kills the game, and starts it again on a disk that `keepDisksDuring` kept.
    void restartOn(int disk) {
        beforeStart = [&] {
            for (const auto& file : fs::directory_iterator(documents.path())) fs::remove_all(file);
            fs::copy(disks_->path() / std::to_string(disk), documents.path());
        };
        driver().crashAndRestart();
        beforeStart = {};
        park();
    }

    /// Answers how many of the disks kept the purchase without its price, which the order allows.
    int killAtEachCall(const std::function<void()>& purchase) {
        park();
        const Owned before = owned();
        const int count = keepDisksDuring(purchase);
        const Owned after = owned();
        EXPECT_NE(after, before) << "nothing was bought";

        int keptUnpaid = 0;
        for (int kill = 0; kill < count; ++kill) {
            SCOPED_TRACE(fmt::format("killed at call {} of {}", kill, count));
            restartOn(kill);
            const Owned left = owned();
            const auto ownedAs = [&](const Owned& other) {
                return left.buildings == other.buildings && left.built == other.built &&
                       left.theme == other.theme;
            };
            const bool kept = ownedAs(after);
            const bool lost = ownedAs(before);
            const bool paid = left.coins == after.coins && left.gems == after.gems;
            const bool unpaid = left.coins == before.coins && left.gems == before.gems;
            EXPECT_TRUE((kept && paid) || (lost && unpaid) || (kept && unpaid))
                << "left " << left << ", before " << before << ", after " << after;
            // What was bought is counted before it is paid for.
            if (paid) {
                EXPECT_EQ(left.purchases, after.purchases);
            }
            if (kept && unpaid) ++keptUnpaid;
            EXPECT_THAT(takeErrors(), testing::IsEmpty());
        }
        EXPECT_EQ(owned(), after);  // the last disk is the whole purchase
        std::printf("%d disks, %d of them with the purchase kept but not yet paid\n", count, keptUnpaid);
        return keptUnpaid;
    }

    std::function<void()> beforeStart;
    std::optional<support::TempDirectory> disks_;
    /// Whether a construction that has ended counts; the time that passes over the restarts may end it too.
    bool judgesConstruction = false;
};

/// Hurries are paid in gems after the clock that they end, from the building's bar and from the popup that
/// says that every builder is busy.
class KilledHurry : public KilledPurchase {
protected:
    KilledHurry() { judgesConstruction = true; }

    /// A ride under a construction of two hours, whose builder is busy. Answers its unique id.
    int keepTheBuilderBusy() {
        saveBuilding("gingerbread_house", kLeftPlot);
        return saveBuilding("hotcocoa_cups", kRightPlot, BuildingState::Building);
    }
};

TEST_F(KilledPurchase, NeverChargesWithoutKeepingAHouseAStandOrATheme) {
    setBalance(coins(500));
    setBalance(gems(100));
    // A building is written before its price, so the calls between the two keep it unpaid.
    killAtEachCall([&] { buy("gingerbread_house", kLeftPlot); });
    killAtEachCall([&] { buy("stand_hotdog", kFrontPlot); });
    // A theme is a credit, written in one with its price.
    EXPECT_EQ(killAtEachCall([&] { context().shop.buy(context().products.getProduct(kThemes[0].product)); }),
              0);
}

TEST_F(KilledPurchase, NeverLeavesAParkHalfThemed) {
    setBalance({kThemes[0].credit, 1});
    const std::set<std::string> plain{std::string(kEmptySkin)};
    const std::set<std::string> themed{std::string(kThemes[0].skeletonSkin)};
    for (const Tile at : {kLeftPlot, kRightPlot, kFrontPlot, Tile{0, 0}, Tile{-3, -3}})
        saveBuilding("stand_hotdog", at);
    const auto skins = [&] {
        std::set<std::string> found;
        for (int uniqueId = 1; uniqueId <= game().savedBuildings.len(); ++uniqueId) {
            const SavedBuilding* record = game().savedBuildings.find(uniqueId);
            if (record && record->type != BuildingType::Decoration) found.insert(record->decorationSkin);
        }
        return found;
    };
    park();
    game().navigator.showShop();
    settle();
    driver().tapButton("Themes");
    settle();
    const int count = keepDisksDuring([&] {
        driver().tap({90, 177});
        driver().wait(1500);
    });
    ASSERT_EQ(skins(), themed);

    int wholly = 0;
    for (int disk = 0; disk < count; ++disk) {
        SCOPED_TRACE(fmt::format("killed at call {} of {}", disk, count));
        restartOn(disk);
        const auto left = skins();
        EXPECT_TRUE(left == plain || left == themed) << testing::PrintToString(left);
        if (left == themed) ++wholly;
    }
    std::printf("%d disks, the theme on every building in %d and on none in the others\n", count, wholly);
}

/// On a device, where the library's tables are rows of one database.
class KilledCollection : public KilledPurchase {
protected:
    KilledCollection() { options.device = engine::DeviceInfo{}; }
};

TEST_F(KilledCollection, NeverKeepsACollectionsCoinsWithoutTheRidesNewStateNorLosesThem) {
    const int ride = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::WaitingForStart);
    park();
    tapBalloon(ride);
    driver().jumpClock(301);
    waitFor("the ride's filling to end", [&] { return stateOf(ride) == "waitingCollection"; });
    const double before = balance();
    const int count = keepDisksDuring([&] {
        tap(ride);
        driver().wait(100);
    });
    const double after = balance();
    ASSERT_GT(after, before);

    int lost = 0;
    for (int disk = 0; disk < count; ++disk) {
        SCOPED_TRACE(fmt::format("killed at call {} of {}", disk, count));
        restartOn(disk);
        driver().wait(1100);
        // The restarts take long enough for a new filling to end.
        const std::string state(stateOf(ride));
        const auto collected = testing::AnyOf("idle", "watingForStart");
        if (balance() == after) {
            EXPECT_THAT(state, collected);
        } else {
            EXPECT_EQ(balance(), before);
            EXPECT_THAT(state, testing::AnyOf("waitingCollection", collected));
            if (state != "waitingCollection") ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << count << " disks, the run collected but its coins lost";
    std::printf("%d disks, %d of them with the run collected but its coins lost\n", count, lost);
}

TEST_F(KilledHurry, FromTheBuildingsBar) {
    const int ride = keepTheBuilderBusy();
    setBalance(gems(100));
    EXPECT_LE(killAtEachCall([&] {
                  tap(ride);
                  awaitPanel();
                  tap(*park().selection().buildingHud()->actionButton());
                  driver().wait(1000);
              }),
              6);  // the generation kept and the digest recorded at each layout write are steps too
}

TEST_F(KilledHurry, FromTheBusyBuildersPopup) {
    const int ride = keepTheBuilderBusy();
    setBalance(gems(100));
    EXPECT_LE(killAtEachCall([&] {
                  game().navigator.showNotEnoughWorkers();
                  settle();
                  driver().tapButton(fmt::to_string(*building(ride).getHurryCost()));
                  driver().wait(1000);
              }),
              6);  // the generation kept and the digest recorded at each layout write are steps too
}

}  // namespace
}  // namespace taffyton::test
