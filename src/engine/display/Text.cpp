/*
 * Sets text into a texture at the screen's density and draws it aligned to the pixel grid. Each
 * change of text, font size or box replaces the texture, whose size then serves as the node's
 * bounds. The constructor typesets too, so there is a texture from the start.
 */
#include "engine/display/Text.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/display/Display.hpp"

namespace engine {

Text::Text(Display& display, TextOptions options) : Node(display), options_(std::move(options)) {
    typeset();
}

void Text::setText(std::string_view text) {
    if (options_.text == text) return;
    options_.text = text;
    typeset();
}

void Text::setFontSize(double fontSize) {
    options_.fontSize = fontSize;
    typeset();
}

void Text::setSize(Size size) {
    // A side that is not being changed goes on following the text.
    if (size.width != width()) options_.width = size.width;
    // If text measuring 100 by 20 is set to 60 by 20, only the width is fixed, and the height can
    // grow as lines wrap.
    if (size.height != height()) options_.height = size.height;
    typeset();
}

void Text::typeset() {
    const double density = display().screen().pixelsPerUnit();
    const auto toPixels = [&](double units) {
        constexpr double kLargest = 8192;
        // Capping comes before rounding, so that a huge size still fits an int. Zero or less stays
        // 0, which leaves that side open.
        return units > 0 ? static_cast<int>(std::lround(std::min(units * density, kLargest))) : 0;
    };
    TextSetting setting{options_.text,
                        options_.font,
                        toPixels(options_.fontSize),
                        toPixels(options_.width),
                        toPixels(options_.height),
                        options_.align};
    Fonts& fonts = display().fonts();
    const PixelSize pixels = fonts.measure(setting);
    // Measuring has to come first, as the setting is moved into the paint function here.
    texture_ = std::make_shared<Texture>(
        pixels, density, [&fonts, setting = std::move(setting)] { return fonts.paint(setting); });
    geometryChanged();
}

void Text::draw(DrawList& list, const DrawState& state) const {
    if (options_.text.empty() || texture_->pixelSize().width == 0) return;
    const Box box = Box::around({}, texture_->size());

    // Letters are sharp only when their pixels fall on the screen's.
    Transform transform = state.transform;
    const Vec2 corner = transform.apply({box.xMin, box.yMin}) - list.view().pointAt({});
    const Vec2 unit = display().screen().contentScale;
    // The remainder is the distance to the nearest pixel edge: with 0.5 units per pixel, a corner
    // at 10.3 gives -0.2 and moves to 10.5.
    transform.tx -= std::remainder(corner.x, unit.x);
    transform.ty -= std::remainder(corner.y, unit.y);

    Material material = state.material;
    material.texture = texture_.get();
    list.addSprite(material, transform, box, kWholeTexture, state.color * fillColor());
}

}  // namespace engine
