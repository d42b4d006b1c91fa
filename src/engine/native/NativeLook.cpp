/*
 * Builds shared pieces of interface out of display nodes: rounded boxes, shaded slabs, fitted
 * lettering and a veil that swallows input. The building functions add their nodes to the parent
 * they are given, and later nodes draw above earlier ones, so the order of the calls matters. A
 * slab is three stacked boxes, and outlined writing is one fitted text over eight copies. The veil
 * takes the window's size once, when it is made, so `coverScreen` has to follow each change of the
 * window.
 */
#include "engine/native/NativeLook.hpp"

#include <array>

#include "engine/display/Display.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"

namespace engine::look {

void addRounded(Group& parent, const Box& box, double radius, const Color& color) {
    const auto shape = parent.add<RoundedRect>(box.size(), radius);
    shape->setPosition(box.center());
    shape->setFillColor(color);
}

void addSlab(Group& parent, const Box& box, double radius, const Flavour& flavour) {
    constexpr double kOutline = 1.5;
    constexpr double kShade = 3.5;
    // A box of 100 by 40 gets an outline of 103 by 43. The radius grows by the same 1.5, which
    // keeps the border even round the corners.
    addRounded(parent, Box::around(box.center(), {box.width() + 2 * kOutline, box.height() + 2 * kOutline}),
               radius + kOutline, kPlum);
    addRounded(parent, box, radius, flavour.dark);
    // Stops 3.5 units short of the dark box beneath, whose uncovered strip is the shading.
    addRounded(parent, {box.xMin, box.yMin, box.xMax, box.yMax - kShade}, radius, flavour.base);
}

namespace {

std::shared_ptr<Text> addFitted(Group& parent, const Writing& writing, const Color& color) {
    constexpr double kSmallestFont = 8;
    const auto text = parent.add<Text>(TextOptions{.text = writing.text,
                                                   .font = std::string(Fonts::kDefaultBold),
                                                   .fontSize = writing.fontSize,
                                                   .width = writing.room.width,
                                                   .align = TextAlign::Center});
    // Goes down in whole steps, so a fractional size can end below the limit: 8.5 becomes 7.5 and
    // stops there.
    while (text->height() > writing.room.height && text->fontSize() > kSmallestFont) {
        text->setFontSize(text->fontSize() - 1);
    }
    if (text->height() > writing.room.height) text->setSize(writing.room);
    text->setFillColor(color);
    return text;
}

}  // namespace

NodePtr addWriting(Group& parent, const Writing& writing) {
    if (!writing.outline) return addFitted(parent, writing, writing.color);
    // Eight copies round the text make a ring as even as the game's outlined lettering at these sizes.
    constexpr double kRing = 1.3;
    // 0.7071 is about the square root of one half: 0.92 along both axes puts a diagonal copy 1.3
    // from the centre, like the straight ones.
    constexpr double kDiagonal = kRing * 0.7071;
    constexpr std::array<Vec2, 8> kOffsets{{{-kRing, 0},
                                            {kRing, 0},
                                            {0, -kRing},
                                            {0, kRing},
                                            {-kDiagonal, -kDiagonal},
                                            {kDiagonal, -kDiagonal},
                                            {-kDiagonal, kDiagonal},
                                            {kDiagonal, kDiagonal}}};
    const auto lettering = parent.add<Group>();
    const auto face = addFitted(*lettering, writing, writing.color);
    // Set at the size that the text was fitted to, rather than fitted again.
    for (const Vec2 offset : kOffsets) {
        const auto ring =
            makeNode<Text>(lettering->display(), TextOptions{.text = writing.text,
                                                             .font = std::string(Fonts::kDefaultBold),
                                                             .fontSize = face->fontSize(),
                                                             .width = writing.room.width,
                                                             .align = TextAlign::Center});
        if (ring->height() > writing.room.height) ring->setSize(writing.room);
        ring->setFillColor(*writing.outline);
        ring->setPosition(offset);
        // Index 0 is the bottom of the group, so each copy goes under the face, which was added
        // first to find the fitted size.
        lettering->insert(0, *ring);
    }
    return lettering;
}

NodePtr addVeil(Group& parent) {
    const auto veil = parent.add<Rect>(parent.display().screen().window);
    veil->setFillColor(kDusk);
    veil->onTouch.listen([](const TouchEvent&) { return true; }).detach();
    veil->onTap.listen([](const TapEvent&) { return true; }).detach();
    return veil;
}

void coverScreen(Node& veil) {
    const Box& window = veil.display().screen().window;
    veil.setSize(window.size());
    // The centre is set as well, because a new size moves it.
    veil.setPosition(window.center());
}

}  // namespace engine::look
