/*
 * Checks when an alert may appear, across several runs of the app that share one database. A test
 * registers an alert, asks for it through shows, which also closes it, and moves to a later run
 * with nextRun. That drops the alerts object and restarts the engine while the database stays
 * open, so whatever still holds afterwards was stored in the table. Registration is not kept
 * between runs and has to be repeated in each.
 */
#include "qzkivolibrary/widgets/QZAlert.hpp"

#include <optional>

#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

class QZAlertTest : public TouchFixture {
protected:
    SqlConnection& db() {
        if (!db_) db_.emplace(documents() / "app.db", false);
        return *db_;
    }

    /// The alerts of this run, on the app's database.
    QZAlert& alerts() {
        if (!alerts_) alerts_.emplace(engine(), db(), core().errors);
        return *alerts_;
    }

    void nextRun(double secondsAway = 60) {
        // The alerts were built on the current engine, so they go before it is restarted; the next
        // call of alerts() builds them anew.
        alerts_.reset();
        restart(secondsAway);
    }

    void addRate(std::optional<int> timesToDisplay = 3, std::optional<int> timesPerSession = {}) {
        alerts().addAlert(
            "Rate us", "Do you like the park?", {"Later", "Yes"},
            [this](std::optional<std::size_t> button) {
                log.push_back(button ? "button " + std::to_string(*button) : "dismissed");
            },
            timesToDisplay, timesPerSession);
    }

    /// Asks for the alert, and answers whether it showed, after closing it with its second button.
    bool shows(std::string_view title = "Rate us") {
        alerts().displayAlert(title);
        const engine::Alert* current = engine().alerts.current();
        if (current == nullptr) return false;
        // Exchanging the name for an empty one makes sure that just one alert is drawn per name.
        if (!pictureName.empty()) picture(display(), std::exchange(pictureName, {}));
        EXPECT_EQ(current->title, title);
        // Tapping the last button also works for alerts that have a single one.
        tap(engine().alerts.buttons().back().center);
        step();
        return true;
    }

    /// The next alert shown is drawn under that name.
    std::string pictureName;
    std::optional<SqlConnection> db_;
    // Declared after the database it uses, so that it is destroyed first.
    std::optional<QZAlert> alerts_;
};

TEST_F(QZAlertTest, AnAlertShowsOnceARunUpToItsLimitInAllRuns) {
    pictureName = "alert-960x640";
    for (int run = 1; run <= 3; ++run) {
        addRate(3);
        EXPECT_TRUE(shows()) << "run " << run;
        EXPECT_FALSE(shows()) << "run " << run;
        nextRun();
    }
    EXPECT_EQ(takeLog(), (Log{"button 1", "button 1", "button 1"}));
    addRate(3);
    EXPECT_FALSE(shows());
    nextRun();
    // A limit of 0 per run lifts that limit alone; the three showings already counted still rule
    // the alert out.
    addRate(3, 0);
    EXPECT_FALSE(shows());
}

TEST_F(QZAlertTest, WithoutLimitsItShowsEveryTimeAndOnlyOnceRegisteredInThisRun) {
    // For all runs, no value and 0 both mean no limit; per run, 0 and -1 do. Leaving the limit per
    // run out is different and means once.
    for (const auto& [inAll, perRun] :
         std::vector<std::pair<std::optional<int>, std::optional<int>>>{{std::nullopt, 0}, {0, -1}}) {
        addRate(inAll, perRun);
        for (int time = 0; time < 4; ++time) EXPECT_TRUE(shows());
    }
    nextRun();
    EXPECT_FALSE(shows());
    addRate({}, 2);
    EXPECT_TRUE(shows());
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows());
    takeLog();
}

TEST_F(QZAlertTest, NeverAgainHoldsAcrossRunsUntilTheAlertIsReset) {
    screenPixels = {1136, 640};
    pictureName = "alert-1136x640";
    addRate(0);
    alerts().dontShowAgain("Rate us");
    EXPECT_FALSE(shows());
    nextRun();
    // Registering again must not clear the stored refusal. resetAlert does, and the alert can then
    // show in the same run.
    addRate(0);
    EXPECT_FALSE(shows());
    alerts().resetAlert("Rate us");
    EXPECT_TRUE(shows());
    takeLog();
}

TEST_F(QZAlertTest, ATimedAlertWaitsItsMinutesFromItsFirstRegistrationAndThenFromEachShowing) {
    const auto addNews = [this] {
        alerts().addTimeControledAlert("News", "A new ride!", {"OK"}, {}, {}, 90);
    };
    addNews();
    EXPECT_FALSE(shows("News"));
    nextRun(89 * 60);
    addNews();
    EXPECT_FALSE(shows("News"));
    // 89 + 2 = 91 minutes after the first registration the wait of 90 is over. Had the second
    // registration restarted it, only 2 minutes would have passed.
    nextRun(2 * 60);
    addNews();
    EXPECT_TRUE(shows("News"));
    EXPECT_FALSE(shows("News"));
    // The wait now counts from the showing: 60 minutes are too few, and 31 more make it 91.
    nextRun(60 * 60);
    addNews();
    EXPECT_FALSE(shows("News"));
    nextRun(31 * 60);
    addNews();
    EXPECT_TRUE(shows("News"));
}

TEST_F(QZAlertTest, TheLastTimeIsThatOfTheRowUntilTheAlertShows) {
    const auto created = static_cast<std::int64_t>(engine().clock.wallTime());
    // The quotes, semicolon and dashes would break a statement put together from text. The title
    // has to come back unchanged and leave a single row.
    alerts().addAlert("Don't miss \"it\"; -- really", "", {"OK"}, {});
    EXPECT_EQ(alerts().getLastTimeDisplayed("Don't miss \"it\"; -- really"), created);
    EXPECT_EQ(alerts().getLastTimeDisplayed("Never added"), std::nullopt);
    skipWallClock(100);
    EXPECT_TRUE(shows("Don't miss \"it\"; -- really"));
    EXPECT_EQ(alerts().getLastTimeDisplayed("Don't miss \"it\"; -- really"), created + 100);
    EXPECT_EQ(db().run("SELECT count(*) AS n FROM alerts").front().at("n"), SqlValue(std::int64_t{1}));
}

TEST_F(QZAlertTest, AMissingOrDamagedTableIsReportedAndTheAlertsStartAnew) {
    // A table of the right name without the needed columns: the error is reported once and the
    // alert still shows.
    db().run("CREATE TABLE alerts (name TEXT)");
    addRate(1);
    EXPECT_TRUE(shows());
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("QZAlert : the table alerts failed")));
    nextRun();

    addRate(1);
    // The stored count goes with the table, so an alert that had used up its one showing appears
    // again. The new showing is recorded, as the following run proves.
    db().run("DROP TABLE alerts");
    EXPECT_TRUE(shows());
    EXPECT_THAT(takeErrors(), testing::Not(testing::IsEmpty()));
    EXPECT_FALSE(shows());
    nextRun();
    addRate(1);
    EXPECT_FALSE(shows());
    takeLog();
}

}  // namespace
}  // namespace qz::test
