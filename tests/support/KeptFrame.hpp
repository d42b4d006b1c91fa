#pragma once

#include <gtest/gtest.h>

#include "engine/display/Offscreen.hpp"

namespace support {

/// Draws the frame in parts onto the kept frame, then all of it again, and answers whether the two agree.
/// It leaves partial redraw on.
inline testing::AssertionResult keptFrameIsWhole(engine::Offscreen& offscreen) {
    offscreen.renderer().setRedraw(engine::Redraw::Partial);
    const engine::Bitmap kept = offscreen.capture();
    offscreen.renderer().setRedraw(engine::Redraw::Full);
    const engine::Bitmap whole = offscreen.capture();
    offscreen.renderer().setRedraw(engine::Redraw::Partial);
    if (kept.size() != whole.size()) return testing::AssertionFailure() << "the two are of different sizes";
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) differing += kept.at(x, y) == whole.at(x, y) ? 0 : 1;
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ from a whole redraw";
}

}  // namespace support
