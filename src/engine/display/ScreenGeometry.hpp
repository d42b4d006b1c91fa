#pragma once

#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/render/Textures.hpp"

namespace engine {

/// The landscape content area that a game is laid out in, in content units.
struct ContentConfig {
    Size size{480, 320};
    /// On a screen wider than this for its height, the area grows up to `largestSize` and is then stretched
    /// over the screen, by `mostStretch` at most: a screen wider still shows more round the area, as one
    /// of any other shape does, where the area is fitted and centred.
    double stretchAboveAspect = 1.77;
    Size largestSize{568, 384};
    /// How much wider than tall a square may be drawn. The stretch is made for screens of about the largest
    /// size's shape, which it fills exactly; a window can be of any shape, and is never drawn out of it.
    double mostStretch = 1.02;
    /// Densest first.
    std::vector<ImageVariant> variants{{"-ipadhd", 4, 4}, {"-ipad", 2, 1.5}};
};

/// How the content area lies on the screen. A display works it out again whenever its screen changes size.
struct ScreenGeometry {
    /// Throws for a screen without area.
    ScreenGeometry(PixelSize screenPixels, const ContentConfig& config);

    PixelSize pixels;
    Size content;  ///< its top left corner is (0, 0)
    /// What is placed from the screen's edges lies within this: the whole screen, which reaches into negative
    /// coordinates when the content area is letterboxed, except on a screen taller than it is wide, which
    /// keeps the game landscape: there it is the content area, and what lies above and below it is left to
    /// the scenery, which must reach that far.
    Box visible;
    Box window;  ///< what is drawn: the whole screen
    /// Units per pixel, so below 1 on a dense screen.
    Vec2 contentScale;
    /// The image variants that suit this screen, densest first.
    std::vector<ImageVariant> variants;
    /// The others, densest first: for what is drawn larger than its own size.
    std::vector<ImageVariant> denserVariants;

    [[nodiscard]] Vec2 center() const { return {content.width / 2, content.height / 2}; }
    [[nodiscard]] bool isUpright() const { return pixels.height > pixels.width; }
    [[nodiscard]] double pixelsPerUnit() const { return 1 / contentScale.y; }
    /// The variant that this screen prefers; its suffix is empty at 1x.
    [[nodiscard]] ImageVariant imageVariant() const {
        return variants.empty() ? ImageVariant{} : variants.front();
    }
};

}  // namespace engine
