/*
 * Checks how sibling apps pass data to each other through links, and how that data is signed. A
 * signed record carries its contents next to a hash over the key and those contents, and the
 * receiving side computes the hash again to judge it. The fixture replaces the device, the build
 * settings and the opener of links, so each test sees what was opened and what arrived. Some tests
 * feed an opened link back into the engine, so that one app plays both sender and receiver.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/Digests.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/services/links/QZInterAppCommunication.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

// Written into the build settings and used again by the tests to work out the expected hashes by
// hand.
constexpr std::string_view kKey = "K3Y0F7HESIBLINGAPPS0123456789AB";

// Gives a fixed device id, so that hashes which include it can be predicted, and reports only
// "sister" as installed.
struct SiblingDevice final : QZNNativeInfo {
    std::string getUserAgent() override { return {}; }
    std::optional<std::string> getDeviceId() override { return "device-7"; }
    bool hasAppInstalled(std::string_view scheme) override { return scheme == "sister"; }
};

struct QZInterAppCommunicationTest : LibraryFixture {
    // Sets everything up before the first links() call. A test that needs another key can still
    // overwrite the file until then.
    QZInterAppCommunicationTest() {
        plugins.add<QZNNativeInfo>(std::make_shared<SiblingDevice>());
        config.store = {.amazon = true};
        config.storeRedirector = {.amazonSite = "https://shop.example"};
        writeBuildSettings(kKey);
    }

    void writeBuildSettings(std::string_view key) {
        // The doubled braces are how fmt writes a single one; only the last pair is filled in,
        // with the key.
        writeResource("QZBuildSettings.json",
                      fmt::format(R"({{"appName": "Taffyton", "bundleId": "org.taffyton.Taffyton",
                                      "interAppKey": "{}"}})",
                                  key));
    }

    // Builds the service on the first call, together with the opener and the listener. A test that
    // only dispatches links must therefore call it first.
    QZInterAppCommunication& links() {
        if (!links_) {
            engine().urls.setHandler([this](const std::string& url) {
                // Three results are played: "broken" throws before it is recorded, so its link
                // never shows in opened; "cousin" is recorded but reported as not opened; "sister"
                // and web addresses succeed.
                if (url.starts_with("broken")) throw std::runtime_error("the opener crashed");
                opened.push_back(url);
                return url.starts_with("sister") || url.starts_with("https");
            });
            links_.emplace(engine(), bus(), library().buildSettings, library().nativeInfo, core().analytics,
                           library().storeRedirector,
                           QZInterAppCommunicationConfig{
                               {"sister", {.scheme = "sister", .store = {.bundleID = "org.sister"}}},
                               {"cousin", {.scheme = "cousin", .store = {.bundleID = "org.cousin"}}},
                               {"broken", {.scheme = "broken", .store = {.bundleID = "org.broken"}}}});
            received_ = bus().registerListener(kApplicationOpenedFromURL,
                                               [this](const Json& params) { arrivals.push_back(params); });
        }
        return *links_;
    }

    std::vector<std::string> opened;
    std::vector<Json> arrivals;

private:
    std::optional<QZInterAppCommunication> links_;
    // Declared last and so destroyed first, before the service and the list of arrivals.
    Subscription received_;
};

TEST_F(QZInterAppCommunicationTest, ASignatureCoversTheDataAndTheChosenTypes) {
    const QZDataAuth& auth = links().auth();
    const Json data = {{"level", 7}, {"name", "Ann"}};
    const Json signedOnce = auth.secureData(data);

    // The same data must always give the same record, or a receiver could not compute the hash
    // again.
    EXPECT_EQ(signedOnce, auth.secureData(data));
    EXPECT_EQ(signedOnce["__hash"].get<std::string>().size(), 40U);
    // The hash is SHA-1 over the key followed by the encoded contents, written as 40 hex digits.
    // The contents hold the data as well as the chosen types, so both are covered.
    EXPECT_EQ(signedOnce["__hash"], engine::sha1Hex(std::string(kKey) + encodeJson(signedOnce["contents"])));
    EXPECT_NE(signedOnce["__hash"], auth.secureData({{"level", 8}, {"name", "Ann"}})["__hash"]);
    EXPECT_NE(signedOnce["__hash"], auth.secureData(data, SigningOptions{{SigningType::DeviceId}})["__hash"]);

    const auto checked = auth.authenticateData(signedOnce);
    EXPECT_TRUE(checked.authentic);
    ASSERT_TRUE(checked.data);
    EXPECT_EQ(*checked.data, data);

    Json forged = signedOnce;
    // The level changes from 7 to 99 while the old hash stays, so the two no longer match.
    forged["contents"]["data"]["level"] = 99;
    const auto refused = auth.authenticateData(forged);
    EXPECT_FALSE(refused.authentic);
    ASSERT_TRUE(refused.data);
    EXPECT_EQ(refused.data->at("level"), 99) << "the data comes back for the caller to judge";
    EXPECT_FALSE(auth.authenticateData(Json::object()).authentic);
    // An empty object has no contents, so there is no data to hand back either.
    EXPECT_FALSE(auth.authenticateData(Json::object()).data);
}

TEST_F(QZInterAppCommunicationTest, ARecordThatAsksForTheDeviceIsCheckedWithItsId) {
    // Put together by hand rather than with secureData, so the check does not lean on the signing
    // code. The record itself asks for the device id, which is then added after the encoded
    // contents.
    const Json contents = {{"data", 1}, {"types", {{"deviceID", true}}}};
    const Json record = {{"contents", contents},
                         {"__hash", engine::sha1Hex(std::string(kKey) + encodeJson(contents) + "device-7")}};
    EXPECT_TRUE(links().auth().authenticateData(record).authentic);
}

TEST_F(QZInterAppCommunicationTest, WithoutAKeyNothingIsAuthentic) {
    // Replaces the fixture's file before links() reads the settings. Data can still be packed and
    // unpacked without a key, but the result never counts as authentic.
    writeBuildSettings("");
    const Json record = links().auth().secureData({{"gift", 5}});
    const auto checked = links().auth().authenticateData(record);
    EXPECT_FALSE(checked.authentic);
    ASSERT_TRUE(checked.data);
    EXPECT_EQ(*checked.data, Json({{"gift", 5}}));
}

TEST_F(QZInterAppCommunicationTest, AnInstalledSiblingReceivesASignedPayload) {
    EXPECT_TRUE(links().isInstalled("sister"));
    EXPECT_FALSE(links().isInstalled("cousin"));
    EXPECT_FALSE(links().isInstalled("stranger"));

    // The note holds characters that have a meaning in links, among them the semicolon that
    // separates the payload. They must come back unchanged at the other end.
    links().redirectTo("sister", {{"coins", 100}, {"note", "a&b/c?d;e"}});
    ASSERT_THAT(opened, ElementsAre(StartsWith("sister://quillmarkgames/data;")));
    EXPECT_THAT(analytics.events,
                ElementsAre(R"(qz_cross {"qz_cross_has_app":true,"qz_cross_schema":"sister"})"));

    // The sibling is this same library: the link arrives as the app's opening.
    engine().onOpened.dispatch(opened.front());
    ASSERT_THAT(arrivals, SizeIs(1));
    EXPECT_EQ(arrivals.front(), links().schemeHandler().params());
    const auto checked = links().auth().authenticateData(arrivals.front());
    ASSERT_TRUE(checked.authentic);
    ASSERT_TRUE(checked.data);
    // The sender wraps the data with its own name and bundle id, so the receiver can tell where it
    // came from.
    EXPECT_EQ(*checked.data, Json({{"appName", "Taffyton"},
                                   {"bundleId", "org.taffyton.Taffyton"},
                                   {"data", {{"coins", 100}, {"note", "a&b/c?d;e"}}}}));
}

TEST_F(QZInterAppCommunicationTest, ASiblingThatCannotBeOpenedSendsThePlayerToItsStorePage) {
    // "cousin" is tried and refused, then its store page opens. "broken" throws, which must not
    // reach the caller, and goes to its store page too. "stranger" is not configured, so it opens
    // nothing and is not counted: three links and two events.
    links().redirectTo("cousin");
    links().redirectTo("broken");
    links().redirectTo("stranger");

    EXPECT_THAT(opened,
                ElementsAre(StartsWith("cousin://"), HasSubstr("org.cousin"), HasSubstr("org.broken")));
    EXPECT_THAT(analytics.events,
                ElementsAre(R"(qz_cross {"qz_cross_has_app":false,"qz_cross_schema":"cousin"})",
                            R"(qz_cross {"qz_cross_has_app":false,"qz_cross_schema":"broken"})"));
    EXPECT_THAT(analytics.hits, Contains("QZ-Cross Promotion/Will open app : Taffyton/").Times(2));
}

TEST_F(QZInterAppCommunicationTest, ALinkWithoutATableArrivesAsAnEmptyOne) {
    links();
    // The first has no payload, the second decodes to "{not", which is no JSON, and the third is
    // valid JSON but a number. Each still arrives, as an empty table.
    const std::vector<std::string> unreadable = {"taffyton://quillmarkgames/data", "taffyton://x/data;%7Bnot",
                                                 "taffyton://x/data;5"};
    for (const auto& url : unreadable) engine().onOpened.dispatch(url);
    // Neither of these two is a link with a scheme, so five openings give only three arrivals.
    engine().onOpened.dispatch("");
    engine().onOpened.dispatch("no scheme here");

    EXPECT_THAT(arrivals, ElementsAre(Json::object(), Json::object(), Json::object()));
    EXPECT_EQ(links().schemeHandler().params(), Json::object());
    // Without data the payload is an empty table: %7B%7D is the encoded form of "{}".
    EXPECT_EQ(QZURLSchemeHandler::buildURL("app"), "app://quillmarkgames/data;%7B%7D");
}

}  // namespace
}  // namespace qz::test
