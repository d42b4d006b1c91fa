#include "engine/display/ScreenGeometry.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

ScreenGeometry::ScreenGeometry(PixelSize screenPixels, const ContentConfig& config)
    : pixels(screenPixels), content(config.size) {
    if (pixels.width <= 0 || pixels.height <= 0) throw std::invalid_argument("The screen has no area");
    const double width = pixels.width;
    const double height = pixels.height;

    // Written as quotients of whole numbers, so that a screen that fits exactly has no bars at all.
    Size fitted{std::max(content.width, content.height * width / height),
                std::max(content.height, content.width * height / width)};
    if (width / height > config.stretchAboveAspect) {
        content = {std::min(fitted.width, config.largestSize.width),
                   std::min(fitted.height, config.largestSize.height)};
        // How much wider the area would be drawn than it is. On a screen this wide it has its least height,
        // so it can only be drawn too wide, never too tall.
        const double stretch = width / height / (content.width / content.height);
        fitted = stretch <= config.mostStretch
                     ? content
                     : Size{content.height * width / height / config.mostStretch, content.height};
    }
    window = Box::around(center(), fitted);
    visible = isUpright() ? Box::around(center(), content) : window;
    contentScale = {fitted.width / width, fitted.height / height};

    for (const ImageVariant& variant : config.variants) {
        const bool suits = height >= variant.fromPixelsPerUnit * fitted.height;
        (suits ? variants : denserVariants).push_back(variant);
    }
}

}  // namespace engine
