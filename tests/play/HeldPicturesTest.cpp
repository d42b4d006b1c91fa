#include <memory>
#include <string_view>
#include <utility>

#include "engine/display/Offscreen.hpp"
#include "qzkivolibrary/services/contents/QZContentLoading.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/tutorial/Tutorial.hpp"

namespace taffyton::test {
namespace {

/// What GL and the game hold of the pictures of screens that have gone.
class HeldPicturesTest : public ParkFixture {
protected:
    /// The launch image that the loading screen shows, once GL has its pixels; null before then.
    engine::TexturePtr shownLaunchImage() {
        engine::Textures& textures = driver().engine().display.textures();
        for (const bool dense : {true, false}) {
            for (const qz::LaunchImage& each :
                 qz::launchImagesFor(game().library.platform, game().library.screen.size(), dense)) {
                if (auto texture = textures.load(each.file); texture && texture->knownOpaque())
                    return texture;
            }
        }
        return nullptr;
    }

    engine::Offscreen offscreen{driver().engine().display};
};

TEST_F(HeldPicturesTest, TheLaunchImageLeavesGlWithTheLoadingScreen) {
    // Frame by frame, as a window draws them.
    for (int frame = 0; frame < 45; ++frame) {
        driver().wait(100);
        offscreen.draw();
    }
    const std::weak_ptr<const engine::Texture> launchImage = shownLaunchImage();
    ASSERT_FALSE(launchImage.expired());

    park();
    for (int frame = 0; frame < 5; ++frame) {
        driver().wait(100);
        offscreen.draw();
    }
    EXPECT_TRUE(launchImage.expired());
}

// Each time, so that a popup that opens again decodes its pictures again; the pages of letters that the
// park's fonts load stay, as a font's pages do.
TEST_F(HeldPicturesTest, APopupsPicturesLeaveGlOnceItHasClosed) {
    park();
    const auto settle = [this] {
        for (int frame = 0; frame < 10; ++frame) {
            driver().wait(100);
            offscreen.draw();
        }
        return offscreen.renderer().copyCount();
    };
    const auto openAndClose = [&](std::string_view button) {
        driver().tapButton(button);
        const std::size_t open = settle();
        driver().back();
        return std::pair{open, settle()};
    };
    const std::size_t held = openAndClose("bt_shop_notpressed").second;
    for (const std::string_view button : {"bt_options_notpressed", "bt_shop_notpressed"}) {
        const auto [open, closed] = openAndClose(button);
        EXPECT_GT(open, held) << button;
        EXPECT_EQ(closed, held) << button;
    }
}

// A finished tutorial never plays again, so nothing of it is made: not its script, nor its spotlight's
// picture.
TEST_F(HeldPicturesTest, AFinishedTutorialHoldsNothing) {
    park();
    offscreen.draw();
    EXPECT_EQ(game().tutorial.overlay(), nullptr);
}

}  // namespace
}  // namespace taffyton::test
