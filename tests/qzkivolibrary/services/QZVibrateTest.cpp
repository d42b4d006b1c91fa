/*
 * Checks that the vibration switch reaches the engine and is stored only when needed. Tests count
 * shakes through a handler and restart the game to see which choice was kept.
 */
#include <gtest/gtest.h>

#include <optional>

#include "qzkivolibrary/services/QZVibrate.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

struct QZVibrateTest : LibraryFixture {
    /// A vibration switch over the started library, whose shakes are counted.
    QZVibrate& vibrate() {
        if (!vibrate_) {
            // Set before the switch is built, so no shake goes uncounted.
            engine().vibration.setHandler([this] { ++shakes; });
            vibrate_.emplace(library().settings, engine().vibration);
        }
        return *vibrate_;
    }
    void restartGame() { restartWithout(vibrate_); }
    bool stored() { return library().settings.get().contains(QZVibrate::kSettingKey); }

    int shakes = 0;

private:
    std::optional<QZVibrate> vibrate_;
};

TEST_F(QZVibrateTest, IsOnAtFirstAndWritesOnlyAChange) {
    EXPECT_TRUE(vibrate().getEnabled());
    vibrate().vibrate();
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(stored());

    vibrate().setEnabled(true);
    EXPECT_FALSE(stored());
    // The value is unchanged, so only the second argument makes it write.
    vibrate().setEnabled(true, true);
    EXPECT_TRUE(stored());
}

TEST_F(QZVibrateTest, SwitchedOffStaysOffAfterARestart) {
    vibrate().setEnabled(false);
    vibrate().vibrate();
    restartGame();

    EXPECT_FALSE(vibrate().getEnabled());
    vibrate().vibrate();
    EXPECT_EQ(shakes, 0);

    vibrate().setEnabled(true);
    restartGame();
    // The stored "on" must replace the earlier "off", so this is the first shake counted.
    EXPECT_TRUE(vibrate().init());
    vibrate().vibrate();
    EXPECT_EQ(shakes, 1);
}

TEST_F(QZVibrateTest, AConfiguredDefaultHoldsUntilThePlayerChooses) {
    // Set before the first vibrate(), which starts the library with it.
    config.settings[std::string(QZVibrate::kSettingKey)] = false;
    EXPECT_FALSE(vibrate().getEnabled());
    vibrate().vibrate();
    EXPECT_EQ(shakes, 0);
}

}  // namespace
}  // namespace qz::test
