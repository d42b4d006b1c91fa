/*
 * Drives the HTML interstitial against a small HTTP server on loopback and checks what is
 * requested, stored, shown and opened. A test makes an interstitial for one of the server's
 * routes, shows or caches it, and runs the engine until its HTTP work has ended. The server notes
 * page requests under a mutex, while load answers, opened addresses, clicks and closes go to the
 * fixture's log in the order they happen. Taking either record empties it.
 */
#include <mutex>
#include <thread>

#include "engine/native/WebView.hpp"
#include "qzkivolibrary/ads/legacy/QZInterstitialHTML.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QZInterstitialHTMLTest : public TouchFixture {
protected:
    QZInterstitialHTMLTest() {
        engine().urls.setHandler(
            [this](const std::string& url) { return log.push_back("open " + url), true; });
    }

    /// Made with those parameters, besides the address of the server's page.
    QZInterstitialHTML& make(const std::string& path,
                             const std::string& params = R"({"requestParams": {}})") {
        Json networkParams = decodeJson(params);
        networkParams["requestUrl"] = server.url(path);
        // Destroys the interstitial of an earlier call, so a reference from that call must not be
        // used afterwards.
        html_ = std::make_unique<QZInterstitialHTML>(ui());
        html_->init(networkParams, note("click"), note("close"));
        return *html_;
    }
    // Steps at least once even when nothing is busy yet, and yields so that other threads get to
    // run. The two further steps leave room for what follows from the answer, such as opening the
    // page.
    void finishRequests() {
        do {
            step();
            std::this_thread::yield();
        } while (engine().http.isBusy());
        step(2);
    }
    void show(QZInterstitialHTML& html) {
        html.showInterstitial("Shop",
                              [this](bool loaded) { log.push_back(loaded ? "loaded" : "not loaded"); });
        finishRequests();
    }
    std::vector<std::string> takeRequests() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(requests_, {});
    }

    support::LoopbackServer server{[this](httplib::Server& routes) {
        const auto page = [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex_);
            // The four parts are joined by spaces even when empty, so a GET without body or
            // content type ends in two spaces.
            requests_.push_back(request.method + " " + request.target + " " + request.body + " " +
                                request.get_header_value("Content-Type"));
            response.set_content("<html>ad</html>", "text/html");
        };
        routes.Get("/page", page);
        routes.Post("/page", page);
        routes.Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("<html>Internal error</html>", "text/html");
        });
    }};

private:
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::unique_ptr<QZInterstitialHTML> html_;
};

TEST_F(QZInterstitialHTMLTest, EncodesItsParametersForEitherRequestType) {
    // A space becomes +, a line feed becomes the pair %0D%0A, and é is encoded byte by byte as its
    // UTF-8 form C3 A9.
    EXPECT_EQ(QZInterstitialHTML::encode("a b&c\n=é"), "a+b%26c%0D%0A%3D%C3%A9");
    // Letters and digits stand as they are, up to the last of each range; their neighbours are encoded.
    EXPECT_EQ(QZInterstitialHTML::encode("/09:@AZ[`az{"), "%2F09%3A%40AZ%5B%60az%7B");
    show(make("/page", R"({"requestParams": {"q": "a b&c"}})"));
    show(make("/page", R"({"requestType": "POST", "requestParams": {"q": "a=b", "n": 2}})"));
    // Without a requestType the parameters go into the address of a GET; a POST carries them in
    // its body. Each pair ends in &, the last one too, and n precedes q although the JSON names it
    // second.
    EXPECT_THAT(takeRequests(), ElementsAre("GET /page?q=a+b%26c&  ",
                                            "POST /page n=2&q=a%3Db& application/x-www-form-urlencoded"));
    const auto opened = testing::StartsWith("open file://");
    EXPECT_THAT(takeLog(), ElementsAre("loaded", opened, "loaded", opened));
}

TEST_F(QZInterstitialHTMLTest, AnErrorPageIsNoAd) {
    QZInterstitialHTML& html = make("/error");
    show(html);
    // Caching the error page must leave nothing behind, or the second show would find a page and
    // answer loaded.
    html.cacheScreen("Shop");
    finishRequests();
    show(html);
    EXPECT_EQ(html.webView(), nullptr);
    EXPECT_THAT(takeLog(), ElementsAre("not loaded", "not loaded"));
}

TEST_F(QZInterstitialHTMLTest, ACachedPageShowsAgainWithoutARequest) {
    QZInterstitialHTML& html = make("/page");
    html.cacheScreen("Shop");
    finishRequests();
    EXPECT_EQ(engine().files.read(QZInterstitialHTML::kPageFile, engine::Directory::Temporary),
              "<html>ad</html>");
    for (int shown = 0; shown < 2; ++shown) {
        show(html);
        ASSERT_NE(html.webView(), nullptr);
        picture(engine().display, "html-interstitial");
        tap({ui().screen.screenRight - 22, ui().screen.screenTop + 22});
        EXPECT_EQ(html.webView(), nullptr);
    }
    EXPECT_THAT(takeRequests(), ElementsAre(testing::StartsWith("GET /page?")));
    const std::string page =
        "open file://" +
        engine().files.pathFor(QZInterstitialHTML::kPageFile, engine::Directory::Temporary).string();
    EXPECT_THAT(takeLog(), ElementsAre("loaded", page, "close", "loaded", page, "close"));
}

TEST_F(QZInterstitialHTMLTest, ALinkLeavesAsAClickAndOpensOnlyWebAndStoreAddresses) {
    QZInterstitialHTML& html = make("/page");
    const std::string temporary = engine().files.root(engine::Directory::Temporary).string();
    // Pairs each link with the log it must leave. A file inside the temporary folder opens without
    // a click, one outside it does nothing, even when reached through .., and sms: counts as a
    // click but is not opened.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"file://" + temporary + "/images/ad.png", {"open file://" + temporary + "/images/ad.png"}},
        {"file://" + temporary + "/../secret.txt", {}},
        {"file:///etc/passwd", {}},
        {"https://shop.invalid/candy", {"click", "open https://shop.invalid/candy"}},
        {"market://details?id=candy", {"click", "open market://details?id=candy"}},
        {"sms:123", {"click"}},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        show(html);
        ASSERT_NE(html.webView(), nullptr);
        takeLog();
        html.webView()->request(url);
        advance(50);
        EXPECT_THAT(takeLog(), testing::ElementsAreArray(expected));
        // A link that did not leave keeps the view open; closing it here lets the next row start
        // from a hidden interstitial.
        if (html.webView()) tap({ui().screen.screenRight - 22, ui().screen.screenTop + 22});
        takeLog();
    }
}

TEST_F(QZInterstitialHTMLTest, TheTemplateDoesNothing) {
    QZInterstitialModule module;
    module.init(Json::object(), note("click"), note("close"));
    module.showInterstitial("Shop", [this](bool) { log.emplace_back("answered"); });
    module.cacheScreen("Shop");
    module.adsEnabled(false);
    step();
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace qz::test
