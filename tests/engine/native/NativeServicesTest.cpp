/*
 * Tests three small services without an engine: notifications raised by advancing a clock by hand,
 * addresses passed to a handler if they have a proper scheme, and plugins looked up by type and
 * name. A notification leaves the schedule when it is raised, and a listener may schedule another
 * while the clock advances.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/native/LocalNotifications.hpp"
#include "engine/native/PluginRegistry.hpp"
#include "engine/native/UrlOpener.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(LocalNotificationsTest, RaisesThoseThatAreDueInOrderOfTime) {
    Faults faults([](const UnhandledError& error) { ADD_FAILURE() << error.message; });
    LocalNotifications notifications(faults);
    std::vector<std::string> seen;
    const Handle listener = notifications.received.listen([&](const NotificationEvent& event) {
        seen.push_back(event.content.alert);
        // Already due when scheduled, yet it waits for a later advance; with "later" it makes the
        // 2 still scheduled.
        if (event.content.alert == "second") notifications.schedule(0, {.alert = "overdue"});
    });
    notifications.schedule(300, {.alert = "later"});
    notifications.schedule(200, {.alert = "second"});
    notifications.schedule(100, {.alert = "first"});
    notifications.cancel(notifications.schedule(150, {.alert = "cancelled"}));
    EXPECT_THROW(notifications.schedule(std::numeric_limits<double>::infinity(), {}), std::invalid_argument);

    notifications.advance(200);
    EXPECT_THAT(seen, ElementsAre("first", "second"));
    EXPECT_EQ(notifications.scheduled().size(), 2U);
}

TEST(UrlOpenerTest, HandsOnOnlyAddressesWithAScheme) {
    UrlOpener opener;
    EXPECT_FALSE(opener.open("https://example.com"));
    opener.setHandler([](const std::string&) { return true; });
    for (const char* url : {"https://example.com/?a=$(b)", "itms-apps://x"})
        EXPECT_TRUE(opener.open(url)) << url;
    // A scheme needs a letter first and has no spaces; an empty one does not count.
    for (const char* url : {"", ":", "--help:", "/etc/passwd", "a b:c"})
        EXPECT_FALSE(opener.open(url)) << url;
}

TEST(PluginRegistryTest, FindsByInterfaceAndName) {
    struct Other {
        virtual ~Other() = default;
    };
    struct Ads {
        virtual ~Ads() = default;
    };
    // Ads is the second base and may lie at another address than the plugin itself, so the lookup
    // has to give back a properly converted pointer.
    struct Plugin : Other, Ads {};

    PluginRegistry plugins;
    const auto plugin = std::make_shared<Plugin>();
    plugins.add<Ads>(plugin, "first");
    EXPECT_EQ(plugins.find<Ads>("first"), plugin);
    EXPECT_EQ(plugins.find<Ads>("second"), nullptr);
    EXPECT_EQ(plugins.find<Other>("first"), nullptr);
}

}  // namespace
}  // namespace engine
