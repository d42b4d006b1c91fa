/*
 * Takes the tutorial's spotlight through a row of settings and prints the colour of one pixel, the
 * alpha and the texture fill after each. It has no expectations, so its result is read from
 * standard error.
 */
#include <gmock/gmock.h>

#include "engine/Engine.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/tutorial/Spotlight.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"

namespace taffyton {
namespace {

struct TutorialTest : test::GameFixture {};

TEST_F(TutorialTest, Debug) {
    driver().wait(7000);
    static_cast<void>(driver().screenshot());
    Spotlight& s = game().tutorial.overlay()->spotlight();
    const auto probe = [&](const char* what) {
        const engine::Bitmap shot = driver().screenshot();
        const auto p = shot.at(40, 40);
        std::cerr << what << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b) << " alpha " << s.alpha()
                  << " fill " << s.textureFill()->scale.x << " " << s.textureFill()->offset.x << "\n";
    };
    probe("as is");
    s.moveTo({.alpha = 0}, {.time = 0});
    // A move of no duration takes effect on a later frame, so time must pass before each probe.
    driver().wait(20);
    probe("alpha 0");
    s.moveTo({.alpha = 0.5}, {.time = 0});
    driver().wait(20);
    probe("alpha 0.5");
    driver().screenshot().save("/tmp/tt1/half.png");
    s.moveTo({.alpha = 1}, {.time = 0});
    driver().wait(20);
    probe("alpha 1");
    // Each move names only what it changes, so the alpha of 1 stays in force from here on.
    s.moveTo({.x = 240, .y = 160}, {.time = 0});
    driver().wait(20);
    probe("x 240");
    s.moveTo({.diameterX = 100, .diameterY = 100}, {.time = 0});
    driver().wait(20);
    probe("d 100");
    s.moveTo({.diameterX = 0.001, .diameterY = 0.001}, {.time = 0});
    driver().wait(20);
    probe("d 0.001");
}

}  // namespace
}  // namespace taffyton
