/*
 * Checks the web pages the library opens over the game: the one that shows more games and the one
 * behind a legal link. Config is filled before the first use of library(), and tests that follow a
 * page register listeners first. Notifications and requested addresses then land in one log, in
 * the order they happened. Frames run only when a test advances them, so what a page does later
 * appears after step().
 */
#include "ServicesFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct WebPagesTest : ServicesFixture {
    WebPagesTest() {
        config.moreGames = {"https://games.example/?from=fudge", "apps.example", "play.example"};
        config.legalLinks = {"https://terms.example", "https://privacy.example"};
    }

    // Both kinds of page note the same two words, so a log reads alike whichever page was opened.
    // The handles stay in the fixture until the test ends.
    void listen() {
        subscriptions.push_back(bus().registerListener(kMoreGamesOpenedNotification, note("opened")));
        subscriptions.push_back(bus().registerListener(kMoreGamesClosedNotification, note("closed")));
        subscriptions.push_back(bus().registerListener(kLegalLinksWebviewOpen, note("opened")));
        subscriptions.push_back(bus().registerListener(kLegalLinksWebviewClose, note("closed")));
    }

    std::vector<Subscription> subscriptions;
};

TEST_F(WebPagesTest, MoreGamesShowsOnePageAtATime) {
    config.store = {.amazon = true};
    installBrowser();
    listen();
    library().moreGames.open();
    library().moreGames.open();
    step(3);
    // The second open() closes the first page before its address is requested, so a single address
    // is logged. The store joins with "&" because the address already carries a query.
    EXPECT_THAT(takeLog(),
                ElementsAre("opened", "opened", "closed", "https://games.example/?from=fudge&store=amz"));
    EXPECT_TRUE(shows("More Games"));

    tap({458, 22});
    EXPECT_THAT(takeLog(), ElementsAre("closed"));
    EXPECT_EQ(engine().display.stage().numChildren(), 0U);
}

TEST_F(WebPagesTest, APageThatCannotOpenSaysSoAndCloses) {
    config.moreGames = QZMoreGamesConfig{};
    installBrowser();
    listen();
    library().moreGames.open();
    step(3);
    EXPECT_THAT(engine().alerts.current(), Pointee(Field(&engine::Alert::title, "Connection problem")));
    EXPECT_THAT(log, ElementsAre("opened", "closed"));
}

TEST_F(WebPagesTest, StoreLinksLeaveThePageForTheStoresApp) {
    // Schemes are replaced throughout an apps.example address, even inside its query. A
    // play.example or market address keeps the query up to a second "?", so "id=a.b&c=d?e" becomes
    // "id=a.b&c=d". It leaves for the store only when "id" comes first, and a longer host such as
    // apps.example.org does not match.
    const std::pair<std::string, Log> cases[]{
        {"kivo:close", {"closed"}},
        {"https://apps.example/a?b=http://c", {"itms-apps://apps.example/a?b=itms-apps://c", "closed"}},
        {"itms-apps://apps.example/a", {"itms-apps://apps.example/a", "closed"}},
        {"http://play.example/details?id=a.b&c=d?e", {"market://details?id=a.b&c=d", "closed"}},
        {"market://other?id=a.b", {"market://details?id=a.b", "closed"}},
        {"https://play.example/details?c=d&id=a.b", {"https://play.example/details?c=d&id=a.b"}},
        {"https://apps.example.org/a", {"https://apps.example.org/a"}},
    };
    installBrowser();
    listen();
    for (const auto& [url, expected] : cases) {
        library().moreGames.open(url);
        // Discards "opened", so the expected lists hold only what follows the load.
        takeLog();
        step(3);
        EXPECT_EQ(takeLog(), expected) << url;
    }
}

TEST_F(WebPagesTest, AnAdNetworksPageGoesFirst) {
    struct Network final : MoreGamesNetwork {
        bool hasMoreGamesNetwork() const override { return true; }
        void showMoreGames() override { ++shown; }
        int shown = 0;
    } network;
    // With a network that reports a page of its own, open() hands over to it and builds none, so
    // this test needs no browser.
    library().moreGames.setNetwork(network);
    library().moreGames.open();
    EXPECT_EQ(network.shown, 1);
    EXPECT_FALSE(shows("More Games"));
}

TEST_F(WebPagesTest, ALegalLinkOpensItsPage) {
    installBrowser();
    listen();
    addBackdrop();
    engine()
        .display.stage()
        .insert(library().legalLinks.newPrivacyPolicyAndTermsOfService())
        ->setPosition({240, 160});
    choose("Terms of Service");
    pressKey();
    // The app id is escaped, its space becoming "%20", and the key press is what closes the page.
    EXPECT_THAT(log, ElementsAre("opened", "https://terms.example/?app=com.x%20y&locale=en", "closed"));
    EXPECT_THAT(analytics.events, ElementsAre("qz_opened_tos {}"));
}

TEST_F(WebPagesTest, LaysTheLegalLinksOutOnOneLineOrTwo) {
    // The parts come as children in a fixed order: the joining text, the policy link, the terms
    // link.
    const auto boxes = [&](const LegalLinkParams& params) {
        const auto parts = library().legalLinks.newPrivacyPolicyAndTermsOfService(params);
        const auto boxOf = [&](std::size_t part) { return parts->children().at(part)->contentBounds(); };
        return std::array{boxOf(0), boxOf(1), boxOf(2)};
    };
    const auto [joining, policy, terms] = boxes({.alignPolicy = TextAlign::Right});
    EXPECT_NEAR(policy.xMax, joining.xMin, 1e-6);
    EXPECT_NEAR(terms.xMin, joining.xMax, 1e-6);
    // Equal distances from x = 0 mean the whole line is centred on the origin.
    EXPECT_NEAR(policy.xMin, -terms.xMax, 1e-6);

    const auto left = boxes({.breakLine = true});
    EXPECT_NEAR(left[1].xMin, left[0].xMin, 1e-6);
    // On two lines, the terms link lies one text height from the policy link.
    EXPECT_NEAR(left[2].yMin - left[1].yMin, left[0].height(), 1e-6);
    const auto right = boxes({.alignPolicy = TextAlign::Right, .breakLine = true});
    EXPECT_NEAR(right[1].xMax, right[2].xMax, 1e-6);
}

}  // namespace
}  // namespace qz::test
