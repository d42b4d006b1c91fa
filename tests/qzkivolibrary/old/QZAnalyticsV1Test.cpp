#include "qzkivolibrary/old/QZAnalyticsV1.hpp"

#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using old::v1::QZAnalytics;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecordingLibrary final : public old::v1::AnalyticsLibrary {
public:
    void init(std::string_view applicationKey) override { keys.emplace_back(applicationKey); }
    void logEvent(std::string_view name, const Json& params) override {
        // Recorded before the throw, so that a failing library still shows each attempt.
        events.emplace_back(name, params);
        if (failing) throw std::runtime_error("offline");
    }

    std::vector<std::string> keys;
    std::vector<std::pair<std::string, Json>> events;
    bool failing = false;
};

class QZAnalyticsV1Test : public LibraryFixture {
protected:
    // The recorder is shared by the facades of a test, so its keys and events add up across them.
    std::unique_ptr<QZAnalytics> facade(Platform platform, bool debug = false) {
        configQZ.debug = debug;
        return std::make_unique<QZAnalytics>(
            engine(), configQZ, platform, QZStore{.google = true},
            old::v1::AnalyticsKeys{.android = "android key", .iOS = "iOS key"}, recorder);
    }
    std::vector<std::string> names() {
        std::vector<std::string> logged;
        for (const auto& [name, params] : recorder->events) logged.push_back(name);
        return logged;
    }

    ConfigQZ configQZ;
    std::shared_ptr<RecordingLibrary> recorder = std::make_shared<RecordingLibrary>();
};

TEST(QZAnalyticsV1, JoinsTheHitIntoOneEventName) {
    using old::v1::HitValue;
    // A value of zero is still appended, as only an absent one is left out. Numbers keep 14
    // significant digits: 0.1 + 0.2 is slightly more than 0.3 but prints as 0.3, and the large one
    // is rounded to 1.2345678901235e+17.
    const struct {
        std::optional<std::string_view> label;
        std::optional<HitValue> value;
        const char* expected;
    } cases[] = {
        {{}, {}, "Shop-Buy"},
        {{}, HitValue{3.0}, "Shop-Buy-3"},
        {"Cone", HitValue{0.0}, "Shop-Buy-Cone-0"},
        {"Cone", HitValue{2.5}, "Shop-Buy-Cone-2.5"},
        {{}, HitValue{0.1 + 0.2}, "Shop-Buy-0.3"},
        {{}, HitValue{123456789012345678.0}, "Shop-Buy-1.2345678901235e+17"},
        {"Cone", HitValue{std::string("big")}, "Shop-Buy-Cone-big"},
    };
    for (const auto& [label, value, expected] : cases) {
        EXPECT_EQ(QZAnalytics::eventName("Shop", "Buy", label, value), expected);
    }
}

TEST_F(QZAnalyticsV1Test, LogsHitsAndUnhandledErrorsToTheMobileLibrary) {
    testing::internal::CaptureStdout();
    const auto service = facade({.android = true});
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Using old analytics !!!\n"));
    EXPECT_THAT(recorder->keys, ElementsAre("android key"));

    service->sendEventHit("Shop", "Buy", {}, 3.0);
    service->sendSocialHit("Twitter", "Send", "Home");
    // Nothing catches this error in the timer, so it reaches the engine's error handling, from
    // which the facade logs a third event.
    const auto timer = engine().timers.after(0, [] { throw std::runtime_error("melted"); });
    step(2);
    EXPECT_THAT(takeErrors(), testing::Not(IsEmpty()));
    // Must be fatal, since the lines below index the recorded events up to the third.
    ASSERT_THAT(names(), ElementsAre("Shop-Buy-3", "Twitter-Send-Home", "kivoError"));
    // A hit without parameters passes a null value, not an empty object.
    EXPECT_EQ(recorder->events[0].second, nullptr);
    EXPECT_THAT(recorder->events[2].second.at("error").get<std::string>(), HasSubstr("melted"));
    EXPECT_TRUE(recorder->events[2].second.contains("stackTrace"));
}

TEST_F(QZAnalyticsV1Test, TurnsAFailedCallIntoOneFailureEvent) {
    const auto service = facade({.ios = true});
    recorder->failing = true;
    EXPECT_NO_THROW(service->sendEventHit("Shop", "Buy"));
    // The failure event is itself refused by the library, and that second failure must not lead to
    // a third event.
    EXPECT_THAT(names(), ElementsAre("Shop-Buy", "analyticsError"));
    EXPECT_EQ(recorder->events[1].second, (Json{{"event", "Shop-Buy"}}));
}

TEST_F(QZAnalyticsV1Test, SendsNothingFromADebugBuildOrAnotherSystem) {
    testing::internal::CaptureStdout();
    const auto debug = facade({.android = true}, true);
    debug->sendEventHit("Shop", "Buy", "Cone");
    // A debug build prints the name in place of sending it.
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Shop-Buy-Cone\n"));

    const auto desktop = facade({.mac = true});
    desktop->sendEventHit("Shop", "Buy");
    EXPECT_THAT(recorder->events, IsEmpty());
    // The debug facade on Android did hand over its key, although it sent no event. The desktop
    // one added none.
    EXPECT_THAT(recorder->keys, ElementsAre("android key")) << "only the mobile facade takes the library";
}

TEST_F(QZAnalyticsV1Test, IsServedByItsVersionedName) {
    const auto service = library().modules.require<QZAnalytics>("qzkivolibrary.QZAnalytics-v1");
    ASSERT_NE(service, nullptr);
    EXPECT_NO_THROW(service->sendEventHit("Shop", "Buy"));
    // Both names lead to the same instance.
    EXPECT_EQ(service, library().modules.require<QZAnalytics>("old.QZAnalytics-v1"));
}

}  // namespace
}  // namespace qz::test
