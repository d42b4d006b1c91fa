/*
 * Damages a stored balance between two runs of the game and reads the notice that the player gets,
 * then gives describeRestorations() lists of restorations directly and compares its sentences. The
 * first test needs a strict order: two changes of the balance, settled saves, a damage that waits
 * in beforeStart, and a restart that runs it through options.prepare. The second needs no game,
 * only a fixed local noon.
 */
#include "taffyton/saves/SaveRestorations.hpp"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton::test {
namespace {

struct RestoredSave : GameFixture {
    RestoredSave() {
        options.prepare = [this](engine::Engine&) {
            // Looked up when the hook runs, not when it is set, so a test can give beforeStart
            // later and the starts before that pass with nothing done.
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
    // Taken between the two additions: the second one replaces the balance that the first one
    // left, and this is the moment which the notice must give.
    const double replacedAt = driver().engine().clock.wallTime();
    context().credits.addCredits(kCreditSoftCurrency, 5);
    // Both balances have to be in the database before it is damaged, or there would be no earlier
    // one to restore.
    driver().settleSaves();

    beforeStart = [&] {
        // Cuts the stored text off in the middle of a key, so that it no longer parses as JSON.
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
    // tm_mon counts from 0 and so indexes the table directly: a tm_mday of 3 with a tm_mon of 5
    // gives " on 3 June".
    const std::string day =
        fmt::format(" on {} {}", local.tm_mday, kMonths.at(static_cast<std::size_t>(local.tm_mon)));
    EXPECT_THAT(notice(), testing::HasSubstr(fmt::format("at {:02}:{:02}", local.tm_hour, local.tm_min)));
    EXPECT_THAT(notice(), testing::HasSubstr(day)) << "three days later on the game's clock";
    (void)takeErrors();
}

// However many things were damaged at once, the notice says what was restored in one sentence and what was
// lost in another.
TEST(DescribedRestorations, NameWhatWasRestoredOrLostTogether) {
    // mktime reads these fields as local time, so the expected 12:00 holds in any time zone, and a
    // tm_isdst of -1 lets it find out about summer time itself.
    std::tm noon{.tm_mday = 3, .tm_mon = 5, .tm_year = 125, .tm_isdst = -1};
    noon.tm_hour = 12;
    const double at = static_cast<double>(std::mktime(&noon));
    // Without a savedAt the file was lost. With inPart as well, only some of its contents were.
    const auto restored = [](std::string name, std::optional<double> savedAt, bool inPart = false) {
        return qz::Restoration{
            .location = {.fileName = std::move(name)}, .savedAt = savedAt, .inPart = inPart};
    };
    struct Case {
        std::vector<qz::Restoration> restorations;
        // A view is enough, as the sentences are literals that live as long as the program.
        std::string_view said;
    };
    // Times are told to the minute, so 20 seconds apart is still "at 12:00", while an hour apart
    // becomes "between 11:00 and 12:00". Both files of seen items are one holding, the shop's
    // news. Holdings do not follow the order of the list: the credits come first in it and last in
    // the sentence. Losses "begin again" when all are whole, but "are lost" as soon as one is in
    // part. The same file given twice, at 12:00 and 11:59, is told once with 12:00.
    const std::vector<Case> cases{
        {{restored("QZCreditsFile.json", at), restored("savedbuildings.json", at + 20),
          restored("QZSettingsFile.json", at)},
         "Your park, settings and your coins, gems and levels were restored as they were at 12:00."},
        {{restored("savedbuildings.json", at), restored("findevent.json", at - 3600)},
         "Your park and visitors' finds were restored as they were between 11:00 and 12:00."},
        {{restored("QZCreditsFile.json", std::nullopt), restored("QZProductsFile.json", std::nullopt),
          restored("alreadyseenstands.json", std::nullopt),
          restored("alreadyseenbuildings.json", std::nullopt)},
         "Your purchases, the shop's news and your coins, gems and levels could not be read, and begin "
         "again."},
        {{restored("QZCreditsFile.json", std::nullopt, true),
          restored("savedbuildings.json", std::nullopt, true), restored("QZSettingsFile.json", std::nullopt)},
         "Your settings, part of your park and part of your coins, gems and levels could not be read, and "
         "are "
         "lost."},
        {{restored("savedbuildings.json", at), restored("QZSettingsFile.json", std::nullopt),
          restored("buildingClocks2.json", std::nullopt, true), restored("QZProductsFile.json", at)},
         "Your park and purchases were restored as they were at 12:00. Your settings and part of your rides' "
         "timers could not be read, and are lost."},
        {{restored("savedbuildings.json", at), restored("QZSettingsFile.json", std::nullopt)},
         "Your park was restored as it was at 12:00. Your settings could not be read, and begin again from "
         "the "
         "start."},
        {{restored("newsevent.json", at), restored("newsevent.json", at - 60)},
         "Your castle's news was restored as it was at 12:00."},
        // Two saves of one holding, one restored and one lost wholly: the holding begins again.
        {{restored("alreadyseenbuildings.json", at), restored("alreadyseenstands.json", std::nullopt)},
         "The shop's news could not be read, and begin again from the start."},
    };
    // The same moment serves as the present, so the restorations fall on the current day and their
    // sentences name no date.
    for (const Case& told : cases) {
        EXPECT_EQ(describeRestorations(told.restorations, at), told.said);
    }
}

}  // namespace
}  // namespace taffyton::test
