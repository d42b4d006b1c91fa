/*
 * Sends real requests to a server on the loopback interface and checks what comes back. Answers
 * are delivered by advance, which the fetch helper calls until its callback has run, so a test can
 * treat a transfer as one blocking call. A handle owns its request, and dropping it silences the
 * callback. The server counts hits, and a latch holds its slow route until the test is over.
 */
#include "engine/net/Http.hpp"

#include <gmock/gmock.h>

#include <latch>

#include "engine/base/Faults.hpp"
#include "engine/io/FileSystem.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TempDirectory.hpp"

namespace engine {
namespace {

struct HttpTest : testing::Test {
    // Runs before the members are destroyed and lets the slow route return; a server that waits
    // for its handlers on the way down would otherwise hang.
    ~HttpTest() override { testOver.count_down(); }

    void addRoutes(httplib::Server& routes) {
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            response.set_content(request.method + request.get_header_value("X-Flavour") + request.body,
                                 "text/plain");
        };
        routes.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
        routes.Get("/moved", [](auto&, auto& response) { response.set_redirect("/echo"); });
        routes.Get("/slow", [this](auto&, auto&) {
            ++hits;
            testOver.wait();
        });
    }

    void runUntil(const std::function<bool()>& done) {
        // There is no deadline: a condition that stays false hangs the test.
        for (; !done(); http.advance()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    HttpResponse fetch(HttpRequest request, const std::string& saveAs = {}) {
        std::optional<HttpResponse> answer;
        const auto keep = [&](const HttpResponse& response) { answer = response; };
        const Handle handle = saveAs.empty() ? http.request(request, keep)
                                             : http.download(request, saveAs, Directory::Temporary, keep);
        EXPECT_FALSE(answer) << "completed inside the call";
        runUntil([&] { return answer.has_value(); });
        EXPECT_FALSE(handle.active());
        return *answer;
    }

    // Declared before the server, whose handlers use both this and the hits, so that they outlive
    // it.
    std::latch testOver{1};
    std::atomic<int> hits = 0;
    support::LoopbackServer server{[this](auto& routes) { addRoutes(routes); }};
    support::TempDirectory root;
    FileSystem files{FileSystem::Config::within(root.path(), {})};
    Faults faults{[](const UnhandledError& error) { ADD_FAILURE() << error.message; }};
    Http http{files, faults};
};

TEST_F(HttpTest, SendsMethodHeadersAndBody) {
    const std::string url = server.url("/echo");
    const std::string binary("a\0b", 3);
    EXPECT_EQ(fetch({.url = url, .headers = {{"X-Flavour", "mint"}}}).body, "GETmint");
    EXPECT_EQ(fetch({.url = url, .method = HttpMethod::Post, .body = binary}).body, "POST" + binary);
    EXPECT_EQ(fetch({.url = url, .method = HttpMethod::Put, .body = "fudge"}).body, "PUTfudge");
    EXPECT_TRUE(fetch({.url = server.url("/moved")}).succeeded());
}

TEST_F(HttpTest, KeepsStatusAndTransportErrorApart) {
    const HttpResponse missing = fetch({.url = server.url("/missing")});
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.isError());

    // This server is gone at the end of the statement, so its url leads to a port where it no
    // longer listens.
    const std::string refused = support::LoopbackServer([](auto&) {}).url("/");
    for (const HttpRequest& request : std::vector<HttpRequest>{
             {.url = refused},
             {.url = server.url("/slow"), .timeout = 50},
             {.url = ""},
             {.url = "file:///etc/passwd"},
             {.url = server.url("/echo"), .headers = {{"X-Flavour", "mint\r\nX-Other: 1"}}},
         }) {
        // A refused connection, a timeout, an empty address, a file address and a line break in a
        // header value all end with an error and status 0.
        const HttpResponse response = fetch(request);
        EXPECT_TRUE(response.isError()) << request.url;
        EXPECT_EQ(response.status, 0) << request.url;
    }
}

TEST_F(HttpTest, ContactsNothingWhileOffline) {
    http.setOnline(false);
    EXPECT_TRUE(fetch({.url = server.url("/echo")}).isError());
    EXPECT_EQ(hits, 0);
}

TEST_F(HttpTest, ForgetsARequestWhoseOwnerHasGone) {
    const auto never = [](const HttpResponse&) { ADD_FAILURE() << "called after its handle was dropped"; };
    Handle slow = http.request({.url = server.url("/slow")}, never);
    // Waits until the server holds the request, so that it is dropped in mid-flight and not before
    // it was sent.
    runUntil([&] { return hits == 1; });
    Handle sameFrame;
    // A request without an address fails. Its callback drops a second such request, made right
    // after it, before that one's own callback can run in the same advance.
    const Handle first = http.request({}, [&](const HttpResponse&) {
        slow.reset();
        sameFrame.reset();
    });
    sameFrame = http.request({}, never);
    http.advance();
    EXPECT_FALSE(http.isBusy());
}

TEST_F(HttpTest, OnlyAGoodDownloadReplacesTheFile) {
    EXPECT_TRUE(fetch({.url = server.url("/echo")}, "page").succeeded());
    EXPECT_FALSE(fetch({.url = server.url("/missing")}, "page").succeeded());
    files.setFaultInjector(
        [](FileOperation step, auto&) { return step == FileOperation::Write ? ENOSPC : 0; });
    EXPECT_THAT(fetch({.url = server.url("/echo")}, "page").error, testing::HasSubstr("No space left"));
    // Still the body of the first download: a 404 and a full disk both left it alone.
    EXPECT_EQ(files.read("page", Directory::Temporary), "GET");
}

}  // namespace
}  // namespace engine
