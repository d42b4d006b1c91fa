#include "taffyton/saves/SaveRestorations.hpp"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <functional>
#include <string>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton::test {
namespace {

struct RestoredSave : GameFixture {
    RestoredSave() {
        options.prepare = [this](engine::Engine&) {
            if (beforeStart) beforeStart();
        };
    }

    /// The notice of restored saves, or nothing while none is on the screen.
    std::string notice() {
        for (const auto& text : driver().state().texts) {
            if (text.text.find("restored as") != std::string::npos) return text.text;
        }
        return {};
    }

    std::function<void()> beforeStart;
};

// The game's clock is the player's: the time that the notice gives is the one that the game ran at when the
// balance was replaced, and its day is told against the day that the game runs at now.
TEST_F(RestoredSave, IsDatedByTheGamesClock) {
    context().credits.addCredits(kCreditSoftCurrency, 5);
    const double replacedAt = driver().engine().clock.wallTime();
    context().credits.addCredits(kCreditSoftCurrency, 5);
    driver().settleSaves();

    beforeStart = [&] {
        qz::SqlConnection(documents.path() / "tables.db", false)
            .run("UPDATE tabletodb SET content = '{\"kCreditSoft' WHERE file = 'QZCreditsFile.json'");
    };
    driver().restart(3 * 86'400);
    ASSERT_TRUE(driver().waitUntil([&] { return !notice().empty(); }));

    static constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
    const auto seconds = static_cast<std::time_t>(replacedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::string day =
        fmt::format(" on {} {}", local.tm_mday, kMonths.at(static_cast<std::size_t>(local.tm_mon)));
    EXPECT_THAT(notice(), testing::HasSubstr(fmt::format("at {:02}:{:02}", local.tm_hour, local.tm_min)));
    EXPECT_THAT(notice(), testing::HasSubstr(day)) << "three days later on the game's clock";
    (void)takeErrors();
}

}  // namespace
}  // namespace taffyton::test
