/*
 * Derives the screen's centre, edges and fixed origin from the content size and the screen origin,
 * with the height reduced on one device model.
 */
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {

ScreenDimensions ScreenDimensions::of(engine::Size content, engine::Vec2 screenOrigin,
                                      std::string_view deviceModel) {
    const double menuBar = deviceModel == "Kindle Fire" ? 10 : 0;

    ScreenDimensions screen;
    screen.centerX = content.width / 2;
    screen.centerY = (content.height - menuBar) / 2;
    screen.screenX = screen.screenLeft = screenOrigin.x;
    screen.screenY = screen.screenTop = screenOrigin.y;
    // The origin counts on both sides: a width of 320 with an origin of -20 gives 360, from -20 to
    // 340.
    screen.screenWidth = content.width - 2 * screenOrigin.x;
    screen.screenHeight = content.height - 2 * screenOrigin.y - menuBar;
    screen.screenRight = screen.screenLeft + screen.screenWidth;
    screen.screenBottom = screen.screenTop + screen.screenHeight;

    // Equal sides count as portrait.
    const bool landscape = screen.screenHeight < screen.screenWidth;
    screen.screenFixedXZero = screen.centerX - (landscape ? 240 : 160);
    screen.screenFixedYZero = screen.centerY - (landscape ? 160 : 240);
    return screen;
}

}  // namespace qz
