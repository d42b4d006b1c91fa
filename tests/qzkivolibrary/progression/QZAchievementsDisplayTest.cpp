/*
 * Posts events to an achievements manager and watches what becomes of its completions. The display
 * queues them and slides banners in one at a time, while a reporter passes them on to a recording
 * game network. A test builds the display with show(), which creates the manager on first use,
 * then posts "candy" and moves time on by hand. The network tests also check the flag at the end
 * of an unlock call: it is true when the display shows no banners and false when it does, so a
 * player sees one banner and not two.
 */
#include "qzkivolibrary/progression/QZAchievementsDisplay.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/display/Offscreen.hpp"
#include "engine/display/Text.hpp"
#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"
#include "support/LibraryFixture.hpp"
#include "support/RecordingGameNetwork.hpp"

namespace qz::test {
namespace {

using namespace testing;

// The condition asks for a single candy, so one postEvent("candy", 1.0) completes at once all
// current achievements made here. Without an achievementID, nothing ties the achievement to the
// game network.
Achievement banner(std::string id, std::string title, std::optional<std::string> achievementID = {}) {
    return {.id = std::move(id),
            .conditions = AchievementConditions{{"candy", {.value = 1.0}}},
            .info = {.title = std::move(title),
                     .description = "Ate every sweet in the park",
                     .image = "banner_medal"},
            .achievementID = std::move(achievementID)};
}

/// The engine's text that draws a library text.
const engine::Text& glyphs(const engine::Node& node) {
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return *text;
    if (const auto* group = dynamic_cast<const engine::Group*>(&node)) {
        // Follows the first child that is a text or a group and does not come back for its
        // siblings, so an empty group standing before the text ends in the throw below.
        for (const auto& child : group->children()) {
            if (dynamic_cast<const engine::Text*>(child.get()) ||
                dynamic_cast<const engine::Group*>(child.get()))
                return glyphs(*child);
        }
    }
    throw std::logic_error("no text drawn");
}

struct QZAchievementsDisplayTest : LibraryFixture {
    QZAchievementsDisplayTest() {
        // Members are initialised before this body runs, so the plugin and the tests share one
        // recorder.
        plugins.add<GameNetworkPlugin>(network);
        // With this store chosen, unlock calls carry "apple.a", the first id in the network's
        // configuration.
        config.store = {.apple = true};
    }

    QZAchievementsManager& manager() {
        if (!manager_) {
            // The buffer is as large as the list, so all three achievements are current together
            // and one event can complete them all.
            manager_.emplace(
                engine(), library().tableToDisk, library().settings, library().core.analytics,
                AchievementsConfig{.achievements = {banner("a", "Sweet Tooth", "gc.a"),
                                                    banner("b", "Second Helping"), banner("c", "Third")},
                                   .achievementsBufferSize = 3});
        }
        return *manager_;
    }
    std::shared_ptr<QZAchievementsDisplay> show(AchievementsDisplayParams params = {}) {
        auto display = std::make_shared<QZAchievementsDisplay>(library().ui, std::move(params), &manager());
        engine().display.stage().insert(display);
        return display;
    }
    std::string shown(const QZAchievementsDisplay& display) {
        return display.notification() ? fmt::format("{:.0f}", display.notification()->y()) : "none";
    }

    /// Signs in to a game network that knows the first achievement, and reports the achievements to it.
    void reportToTheNetwork() {
        // The order matters: the reporter takes a reference to the game network, so that is built
        // first, and answer() completes the sign-in before anything is reported. The calls
        // recorded on the way are then thrown away, which leaves only unlocks for the tests to
        // compare.
        gameNetwork_.emplace(core(), library().settings,
                             GameNetworkConfig{.achievements = {{"gc.a", {"apple.a", std::nullopt}}}});
        network->answer();
        reporter_.emplace(engine().runtime, *gameNetwork_);
        network->takeCalls();
    }

    std::shared_ptr<RecordingGameNetwork> network = std::make_shared<RecordingGameNetwork>();
    std::optional<QZAchievementsManager> manager_;
    // Declared before the reporter that refers to it, and so destroyed after it.
    std::optional<QZGameNetwork> gameNetwork_;
    std::optional<QZAchievementsReporter> reporter_;
};

TEST_F(QZAchievementsDisplayTest, BannersFollowOneAnotherInTheGamesLook) {
    const auto display = show();
    EXPECT_FALSE(manager().showBanner()) << "the display shows the banners";
    manager().postEvent("candy", 1.0);
    const double top = core().screen.screenTop;
    // The banner travels 50 units, from top - 25 to top + 25. Three achievements are complete: one
    // is on its way in and two wait.
    EXPECT_EQ(display->notification()->y(), top - 25);
    EXPECT_EQ(display->queue().size(), 2U);

    advance(1200);
    EXPECT_EQ(display->notification()->y(), top + 25) << "at rest";
    // The pixel positions below fit the resting banner only, so the picture is taken after the
    // slide has ended.
    const engine::Bitmap picture = engine::Offscreen(engine().display).capture();
    // The plaque's raspberry rim and its icing, in the middle at the top.
    const engine::Pixel rim = picture.at(480, 4);
    const engine::Pixel icing = picture.at(560, 60);
    EXPECT_GT(rim.r, 150);
    EXPECT_LT(rim.g, 120);
    EXPECT_GT(icing.r, 200);
    EXPECT_GT(icing.g, 200);

    // This makes 2500 ms in all, when the second banner has left the queue. By 7500 ms all three
    // have come and gone.
    advance(1300);
    EXPECT_THAT(display->queue(), SizeIs(1)) << "the second is on its way";
    advance(5000);
    EXPECT_EQ(shown(*display), "none");
    EXPECT_THAT(display->queue(), IsEmpty());
}

TEST_F(QZAchievementsDisplayTest, AStylesheetAndReferencePointsShapeTheBanner) {
    auto sheet = std::make_shared<AchievementsStylesheet>();
    sheet->text.emplace("headline", TextStyle{std::string(engine::Fonts::kDefault), 21, engine::kWhite});
    const auto display = show({.stylesheet = sheet,
                               .title = {.style = "headline", .referencePoint = ReferencePoint::TopLeft},
                               .description = {.style = "not in the sheet"},
                               .referencePoint = ReferencePoint::BottomRight});
    // Builds a banner directly, without queue or animation. The lookups below depend on its child
    // order: the content is the second child, and within it the title comes before the
    // description.
    const engine::GroupPtr built = display->newNotificationForAchievement(banner("a", "Sweet Tooth"));
    const auto& content = dynamic_cast<const engine::Group&>(*built->children().at(1));
    const engine::Node& title = *content.children().at(0);
    const engine::Node& description = *content.children().at(1);
    EXPECT_EQ(glyphs(title).fontSize(), 21) << "the stylesheet's entry";
    EXPECT_EQ(title.anchor(), engine::Vec2(0, 0));
    EXPECT_EQ(glyphs(description).fontSize(), 10) << "a name the sheet lacks draws the default";
    // No reference point was given for the description, so it keeps the centre.
    EXPECT_EQ(description.anchor(), engine::Vec2(0.5, 0.5));
    EXPECT_EQ(content.anchor(), engine::Vec2(1, 1));
}

TEST_F(QZAchievementsDisplayTest, HidingCutsTheWayInShort) {
    int arrived = 0;
    const auto display =
        show({.animateIn = {.animationTime = 300, .onComplete = [&](engine::Node&) { ++arrived; }}});
    // Hiding with nothing on show must do no harm.
    display->hideAchievement();
    display->displayAchievement(banner("x", "Early"));
    advance(100);
    // Only 100 of the 300 ms have passed, so onComplete is not called, and the hidden banner does
    // not return to the queue.
    display->hideAchievement();
    advance(1600);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(shown(*display), "none");
    EXPECT_FALSE(display->dequeueAchievement().has_value());
}

TEST_F(QZAchievementsDisplayTest, WithoutBannersTheNetworkShowsItsOwn) {
    const auto display = show({.displayNotification = false});
    reportToTheNetwork();
    manager().postEvent("candy", 1.0);
    EXPECT_EQ(shown(*display), "none");
    // All three achievements complete, but only "a" has an id the network knows, hence a single
    // call.
    EXPECT_THAT(network->takeCalls(), ElementsAre("unlock apple.a true"));
    manager().updateLevel();
    EXPECT_THAT(network->takeCalls(), IsEmpty()) << "a level-up is not reported";

    reporter_->shutdown();
    // The next test sends this same event to a running reporter and gets an unlock, so the silence
    // here comes from the shutdown.
    engine().runtime.dispatch(kAchievementsEvent,
                              AchievementsEvent{.phase = std::string(kAchievementsPhaseCompleted),
                                                .achievements = {banner("b", "Other", "gc.a")}});
    EXPECT_THAT(network->takeCalls(), IsEmpty()) << "shut down, it reports nothing more";
}

TEST_F(QZAchievementsDisplayTest, WithBannersTheNetworkShowsNoneOfItsOwn) {
    const auto display = show();
    reportToTheNetwork();
    manager().postEvent("candy", 1.0);
    EXPECT_NE(shown(*display), "none");
    EXPECT_THAT(network->takeCalls(), ElementsAre("unlock apple.a false"));

    // An event that says nothing of banners asks for none.
    engine().runtime.dispatch(kAchievementsEvent,
                              AchievementsEvent{.phase = std::string(kAchievementsPhaseCompleted),
                                                .achievements = {banner("b", "Other", "gc.a")}});
    // The id sent follows achievementID "gc.a", although the achievement itself is called "b".
    EXPECT_THAT(network->takeCalls(), ElementsAre("unlock apple.a false"));
}

}  // namespace
}  // namespace qz::test
