/*
 * Covers what the library learns about the device and its surroundings: system, size, version,
 * store, visible screen, native plugins and network. The first tests work on plain values, while
 * the fixture tests set device, screenPixels, config or plugins and then ask core() or library()
 * for the result. A setting changed after the library has started takes effect through restart(),
 * so the order of these steps matters.
 */
#include <gmock/gmock.h>

#include "qzkivolibrary/core/QZInternet.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using testing::ElementsAre;

TEST(QZDevices, ReadsTheSystemTheSizeAndTheVersion) {
    // The system name is matched whatever its case, and the version is the first number in the
    // text, 10 in "iOS 10.3". An empty version gives 0.
    const auto iPad =
        Platform::of({.platformName = "IPHONE os", .platformVersion = "iOS 10.3", .model = "iPad"});
    EXPECT_TRUE(iPad.ios && iPad.tablet);
    EXPECT_EQ(iPad.majorVersion, 10);
    EXPECT_EQ(Platform::of({.platformVersion = ""}).majorVersion, 0);
    // The diagonals are about 6.95 and 7 inches. The first device is no tablet although its longer
    // side, 6 inches, exceeds the 5.6 of the second.
    EXPECT_FALSE(Platform::of({.platformName = "Android", .widthInInches = 3.5, .heightInInches = 6}).tablet);
    EXPECT_TRUE(
        Platform::of({.platformName = "Android", .widthInInches = 4.2, .heightInInches = 5.6}).tablet);
}

TEST(QZDevices, HighPrecisionGoesByTheWholeModelNumber) {
    // Reading one digit of "iPhone10,1" would give 1 and rank it below "iPhone4,1". A name without
    // a number still gets high precision.
    const std::pair<const char*, bool> cases[] = {{"iPhone10,1", true},
                                                  {"iPhone5,2", true},
                                                  {"iPhone4,1", false},
                                                  {"iPod4,1", false},
                                                  {"iPhone", true}};
    for (const auto& [architecture, expected] : cases) {
        EXPECT_EQ(Platform::of({.architecture = architecture}).shouldEnableHighP, expected) << architecture;
    }
    EXPECT_FALSE(Platform::of({.platformName = "Android"}).shouldEnableHighP);
}

TEST(QZConfigSelectorByStore, PicksTheValueOfTheLastStoreSet) {
    const PerStoreTable<int> table{{"googleId", 1}, {"google", 2}, {"microsoft", 3}};
    // With two stores set, Google's entry wins. The mapping decides which key that is: "googleId"
    // with gtm, "google" by default. Without a store there is no value at all.
    const QZConfigSelectorByStore both({.apple = true, .google = true});
    EXPECT_TRUE(both.getMultipleStoresDetected());
    EXPECT_EQ(both.indexTable(table, defaultMappings::gtm), 1);
    EXPECT_EQ(both.indexTable(table), 2);
    EXPECT_EQ(QZConfigSelectorByStore({.microsoft = true}).indexTable(table, defaultMappings::gtm), 3);
    EXPECT_FALSE(QZConfigSelectorByStore(QZStore{}).indexTable(table));
}

using PlatformTest = LibraryFixture;

TEST_F(PlatformTest, ALetterboxedScreenReachesBeyondTheContent) {
    // 960 pixels across 480 units make a scale of 2, so 720 pixels show 360 units. The content
    // takes 320 of them, which leaves 20 above and 20 below: from -20 to 340.
    screenPixels = {960, 720};
    EXPECT_EQ(core().screen.bounds(), (engine::Box{0, -20, 480, 340}));
    EXPECT_EQ(core().screen.screenFixedYZero, 0);

    device.model = "Kindle Fire";
    restart();
    // On this model the visible area ends 10 units higher, so the centre moves as well: (-20 +
    // 330) / 2 = 155.
    EXPECT_EQ(core().screen.bounds(), (engine::Box{0, -20, 480, 330}));
    EXPECT_EQ(core().screen.centerY, 155);
}

TEST_F(PlatformTest, NativeInfoHasFallbacksWithoutItsPlugin) {
    plugins.add<QZNNativeInfo>(nullptr);
    // Set before the first library() call, which starts the library and prints the message about
    // the missing plugin.
    device = {.platformName = "Android", .deviceId = "id", .approximateDpi = 640};
    screenPixels = {960, 720};
    EXPECT_THAT(printedBy([&] { library(); }), testing::HasSubstr("QZNNativeInfo is missing"));
    EXPECT_FALSE(library().nativeInfo.getDeviceId());
    // There are 2 pixels per unit and 640 / 160 = 4 pixels per native point. x is 100 * 2 / 4 =
    // 50, and y first gains the 20 units above the content: (30 + 20) * 2 / 4 = 25.
    EXPECT_EQ(library().nativeInfo.convertKivoPointToNative({100, 30}), (Vec2{50, 25}));

    device = {.platformName = "iPhone OS", .model = "iPad", .deviceId = "id"};
    screenPixels = {1920, 1440};
    restart();
    EXPECT_EQ(library().nativeInfo.getDeviceId(), "id");
    // A size is scaled without the offset that a point gets, so 728 by 90 is simply halved.
    EXPECT_EQ(library().nativeInfo.convertKivoSizeToNative({728, 90}), (engine::Size{364, 45}));
}

TEST_F(PlatformTest, TheMockOfAMissingPluginPrintsItsCallsButNoSecret) {
    // Stands in for a plugin that cannot be loaded: the loader constructs it with a printer, and
    // calls go to that printer.
    struct Mock {
        explicit Mock(PluginCallPrinter printer) : call(std::move(printer)) {}
        PluginCallPrinter call;
    };
    const auto& loader = library().pluginLoader;
    const auto printed = printedBy([&] {
        // The arguments of "init" are masked one by one, so their number still shows. Other
        // methods print theirs in full.
        const auto mock = loader.loadPlugin<Mock, Mock>({.plugin_name = "p", .secretFunctions = {"init"}});
        mock->call("init", "key", 1);
        mock->call("log", "text", true);
    });
    EXPECT_EQ(printed,
              "Error loading 'p': module 'p' not found\n"
              "p: Calling method 'init': \t***\t***\n"
              "p: Calling method 'log': \ttext\ttrue\n");

    RecordingErrorSink errors;
    // With debug on, the load error reaches the error sink that was passed in.
    const QZNativePluginLoader debugging(plugins, {.debug = true}, core().platform, &errors);
    std::ignore = debugging.loadPlugin<Mock, Mock>({.plugin_name = "p"});
    EXPECT_THAT(errors.messages, ElementsAre("Error loading 'p': module 'p' not found"));
}

TEST_F(PlatformTest, ImmersiveModeIsRestoredAfterAResizeAndAResume) {
    struct Bars : SystemBarsPlugin {
        void setStickyImmersive() override { ++hidden; }
        int hidden = 0;
    };
    const auto bars = std::make_shared<Bars>();
    plugins.add<SystemBarsPlugin>(bars);
    config.store.google = true;
    library();
    EXPECT_EQ(bars->hidden, 0);

    config.configQZ.forceImmersive = true;
    restart();
    library();
    bars->onResize.dispatch();
    engine().notify(engine::ApplicationEvent::Suspend);
    engine().notify(engine::ApplicationEvent::Resume);
    // One call each for the start, the resize and the resume. Suspending adds none, and without
    // forceImmersive the count stayed at 0 above.
    EXPECT_EQ(bars->hidden, 3);
}

TEST_F(PlatformTest, CallbacksWaitForTheProbeAndRunNewestFirst) {
    const support::LoopbackServer server(
        [](httplib::Server&) {});  // even a 404 proves that there is a network
    for (const bool online : {true, false}) {
        engine().http.setOnline(online);
        QZInternet internet(engine(), core().platform, server.url("/"));
        std::string ran;
        const auto ask = [&](char name) {
            // name is copied because it is a parameter of ask, gone by the time a waiting callback
            // runs. ran is shared by reference, so it collects the order of all calls.
            return internet.executeIfInternet(
                [&, name] {
                    ran += {'+', name};
                },
                [&, name] {
                    ran += {'-', name};
                });
        };
        // False here means that the answer is not known yet: the callbacks are kept, and the loop
        // below steps the engine until the probe has ended.
        EXPECT_FALSE(ask('a'));
        EXPECT_FALSE(ask('b'));
        while (engine().http.isBusy()) step();
        // With the result known, the matching callback runs at once and the return value tells
        // which one it was.
        EXPECT_EQ(ask('c'), online);
        EXPECT_EQ(ran, online ? "+b+a+c" : "-b-a-c");
    }
}

TEST_F(PlatformTest, TheSimulatorDrawsAPlaceholderForAWebPopUp) {
    device.simulator = true;
    QZInternet internet(engine(), core().platform, "");
    const auto& shown = engine().display.stage().children();
    const auto before = shown.size();
    internet.showWebPopup({10, 20, 110, 70}, "https://example.org");
    EXPECT_EQ(shown.back()->contentBounds(), (engine::Box{10, 20, 110, 70}));
    internet.cancelWebPopup();
    // A second cancel must do nothing: the stage has to end with as many children as before, not
    // one fewer.
    internet.cancelWebPopup();
    EXPECT_EQ(shown.size(), before);
}

}  // namespace
}  // namespace qz::test
