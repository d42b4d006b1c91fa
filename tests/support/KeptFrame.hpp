#pragma once

#include <gtest/gtest.h>

#include "engine/display/Offscreen.hpp"

namespace support {

/// The pixels in which two pictures of the same size differ.
inline int differingPixels(const engine::Bitmap& a, const engine::Bitmap& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
    }
    return differing;
}

/// Draws the frame in parts onto the kept frame, then all of it again, and then all of it painting the
/// pixels that opaque sprites hide too, and answers whether the three agree. It leaves partial redraw on.
inline testing::AssertionResult keptFrameIsWhole(engine::Offscreen& offscreen) {
    offscreen.renderer().setRedraw(engine::Redraw::Partial);
    const engine::Bitmap kept = offscreen.capture();
    offscreen.renderer().setRedraw(engine::Redraw::Full);
    const engine::Bitmap whole = offscreen.capture();
    offscreen.renderer().setHidden(engine::Hidden::Painted);
    const engine::Bitmap painted = offscreen.capture();
    offscreen.renderer().setHidden(engine::Hidden::Skipped);
    offscreen.renderer().setRedraw(engine::Redraw::Partial);
    if (kept.size() != whole.size() || kept.size() != painted.size())
        return testing::AssertionFailure() << "the pictures are of different sizes";
    if (const int differing = differingPixels(kept, whole); differing != 0)
        return testing::AssertionFailure() << differing << " pixels differ from a whole redraw";
    if (const int differing = differingPixels(whole, painted); differing != 0)
        return testing::AssertionFailure() << differing << " pixels differ where hidden pixels are painted";
    return testing::AssertionSuccess();
}

}  // namespace support
