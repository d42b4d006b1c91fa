#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/config/Themes.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;

/// What the player owns, as a restart finds it.
struct Owned {
    double coins = 0;
    double gems = 0;
    int buildings = 0;
    bool theme = false;

    friend bool operator==(const Owned&, const Owned&) = default;
};

std::ostream& operator<<(std::ostream& out, const Owned& owned) {
    return out << fmt::format("{} coins, {} gems, {} buildings, theme {}", owned.coins, owned.gems,
                              owned.buildings, owned.theme);
}

/// Stops the program at each write, sync and rename during a purchase, by keeping the disk as it stands
/// before the call, and starts it again on each of those disks.
class KilledPurchase : public BuildingsFixture {
protected:
    KilledPurchase() {
        options.device = *engine::DeviceInfo::preset("simulator");  // where every save is a file
        options.prepare = [this, prepare = options.prepare](engine::Engine& engine) {
            if (beforeStart) beforeStart();
            if (prepare) prepare(engine);
        };
    }

    Owned owned() {
        return {.coins = balance(),
                .gems = balance(kCreditHardCurrency),
                .buildings = game().savedBuildings.len(),
                .theme = balance(kThemes[0].credit) != 0};
    }

    /// Answers how many of the disks kept the purchase without its price, which the order allows.
    int killAtEachCall(const std::function<void()>& purchase) {
        park();
        const Owned before = owned();
        const support::TempDirectory kills;
        int count = 0;
        const auto keepDisk = [&] { fs::copy(documents.path(), kills.path() / std::to_string(count++)); };
        driver().engine().files.setFaultInjector([&](engine::FileOperation operation, const fs::path&) {
            using enum engine::FileOperation;
            if (operation == Write || operation == Sync || operation == Rename) keepDisk();
            return 0;
        });
        purchase();
        driver().engine().files.setFaultInjector({});
        keepDisk();
        const Owned after = owned();
        EXPECT_NE(after, before) << "nothing was bought";

        int keptUnpaid = 0;
        int kill = 0;
        beforeStart = [&] {
            for (const auto& file : fs::directory_iterator(documents.path())) fs::remove_all(file);
            fs::copy(kills.path() / std::to_string(kill), documents.path());
        };
        for (; kill < count; ++kill) {
            SCOPED_TRACE(fmt::format("killed at call {} of {}", kill, count));
            driver().crashAndRestart();
            park();
            const Owned left = owned();
            const bool kept = left.buildings == after.buildings && left.theme == after.theme;
            const bool lost = left.buildings == before.buildings && left.theme == before.theme;
            const bool paid = left.coins == after.coins && left.gems == after.gems;
            const bool unpaid = left.coins == before.coins && left.gems == before.gems;
            EXPECT_TRUE((kept && paid) || (lost && unpaid) || (kept && unpaid))
                << "left " << left << ", before " << before << ", after " << after;
            if (kept && unpaid) ++keptUnpaid;
            EXPECT_THAT(takeErrors(), testing::IsEmpty());
        }
        beforeStart = {};
        EXPECT_EQ(owned(), after);  // the last disk is the whole purchase
        std::printf("%d disks, %d of them with the purchase kept but not yet paid\n", count, keptUnpaid);
        return keptUnpaid;
    }

    std::function<void()> beforeStart;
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

}  // namespace
}  // namespace taffyton::test
