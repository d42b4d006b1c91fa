/*
 * Runs downloads against a loopback HTTP server and checks what reaches the callbacks when it
 * answers well, answers badly or cannot be reached. A test first sets the server's reply, which
 * stays in force until it is replaced, and then fetches, which runs one download to its end and
 * returns the outcome as a string. The reply is shared with the server's handler, so both sides
 * take the same mutex.
 */
#include "qzkivolibrary/storage/QZRemoteJson.hpp"

#include <gmock/gmock.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZRemoteJsonTest : LibraryFixture {
    /// Answers the next request with that status and body.
    void answer(int status, std::string body) {
        const std::scoped_lock lock(mutex);
        answerStatus = status;
        answerBody = std::move(body);
    }

    /// What one download delivers: the document's text, or "error".
    std::string fetch(const std::string& path, std::function<void(const Json&)> check = {}) {
        // Declared before the request because both callbacks append to it by reference until the
        // wait below is over.
        std::vector<std::string> delivered;
        const engine::Handle request = remote.download(
            {.url = server.url(path),
             .callbacks = {
                 .success = [&](const Json& document) { delivered.push_back(encodeJson(document)); },
                 .error = [&] { delivered.emplace_back("error"); }},
             .check = std::move(check)});
        EXPECT_THAT(delivered, IsEmpty()) << "nothing arrives inside the call";
        awaitAnswers();
        EXPECT_EQ(delivered.size(), 1U);
        // EXPECT_EQ does not end the function, so an empty vector still has to be kept away from
        // front().
        return delivered.empty() ? "" : delivered.front();
    }

    QZRemoteJson remote{engine().http, library().tableToDisk};
    std::mutex mutex;
    int answerStatus = 200;
    std::string answerBody;
    // Declared last and so destroyed first, while the mutex and the reply that its handler reads
    // still exist.
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            response.status = answerStatus;
            response.set_content(answerBody, "application/json");
        });
    }};
};

TEST_F(QZRemoteJsonTest, DeliversTheLastGoodDocumentWhateverComesAfterIt) {
    answer(404, R"({"missing": true})");
    EXPECT_EQ(fetch("/doc"), "error");
    EXPECT_FALSE(library().tableToDisk.read(
        {QZRemoteJson::cacheName(server.url("/doc")), engine::Directory::Temporary}));

    answer(200, R"({"version": 1})");
    EXPECT_EQ(fetch("/doc"), R"({"version":1})");

    // The first two bodies parse as JSON and fail by status alone; the last two come with status
    // 200 and fail to parse.
    const std::pair<int, std::string> failures[] = {
        {500, R"({"version": 2})"}, {404, "[]"}, {200, "<html>busy</html>"}, {200, ""}};
    for (const auto& [status, body] : failures) {
        answer(status, body);
        EXPECT_EQ(fetch("/doc"), R"({"version":1})") << status << " " << body;
    }
    answer(200, R"({"version": "three"})");
    const auto versionIsANumber = [](const Json& document) { (void)requiredField<int>(document, "version"); };
    EXPECT_EQ(fetch("/doc", versionIsANumber), R"({"version":1})") << "of the wrong shape";
    // The same reply without the check is delivered, so it was the check that held it back above.
    EXPECT_EQ(fetch("/doc"), R"({"version":"three"})");
}

TEST_F(QZRemoteJsonTest, EachAddressKeepsItsOwnEntry) {
    std::string slashed = "/";  // an address whose Base64 holds a "/"
    while (QZRemoteJson::cacheName(server.url(slashed)).find("%2F") == std::string::npos) slashed += "?";
    EXPECT_THAT(QZRemoteJson::cacheName(server.url(slashed)), Not(HasSubstr("/")));
    const std::string other = slashed + "?";
    answer(200, "[1]");
    EXPECT_EQ(fetch(slashed), "[1]");
    answer(200, "[2]");
    EXPECT_EQ(fetch(other), "[2]");
    // With no usable reply left, what arrives can only come from the cache: two addresses one "?"
    // apart give two documents, and one that was never fetched gives the error.
    answer(503, "");
    EXPECT_EQ(fetch(slashed), "[1]");
    EXPECT_EQ(fetch(other), "[2]");
    EXPECT_EQ(fetch("/never"), "error");
}

TEST_F(QZRemoteJsonTest, ADeadServerServesTheCacheAndAnAddressIsRequired) {
    answer(200, R"({"a": 1})");
    EXPECT_EQ(fetch("/doc"), R"({"a":1})");
    engine().http.setOnline(false);
    EXPECT_EQ(fetch("/doc"), R"({"a":1})");
    EXPECT_THROW((void)remote.download({}), AssertionError);
}

}  // namespace
}  // namespace qz::test
