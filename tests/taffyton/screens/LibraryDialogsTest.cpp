/*
 * Opens four library dialogs over the park at two screen sizes and checks what lies under their
 * words. For each, it collects the words and their boxes, removes the dialog, draws the bare box
 * in its place and samples that picture under each word. The words hide their own background, so
 * the dialog's own picture could not answer this. Colours are sorted into cream, glaze and
 * anything else.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/contents/QZContentBlockedVersion.hpp"
#include "qzkivolibrary/services/contents/QZContentParentalGate.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/services/contents/QZContentYearPicker.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/text/BitmapString.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"

namespace taffyton::test {
namespace {

/// The library's dialogs as the game shows them, each alone over the park.
class LibraryDialogs : public ParkFixture {
protected:
    struct Dialog {
        const char* name;
        std::function<void(const Game&)> open;
        // Gives the size at which the bare box is drawn again, so it must match the box of the
        // open dialog.
        std::function<engine::Size(qz::QZRequire&)> boxSize;
        // Chooses between the glazed and the plain candy box, and whether glaze is expected near
        // the top.
        bool glazed = true;
    };

    // Serves the stylesheets that keep their size in boxDimensions. The blocked-version dialog
    // reads drawnBox instead.
    template <class Stylesheet>
    static engine::Size boxOf(qz::QZRequire& modules) {
        return modules.oldRequire<const Stylesheet>(Stylesheet::kPath)->boxDimensions;
    }
};

/// A text of a dialog, and the box round its letters.
struct Word {
    std::string text;
    engine::Box ink;
};

void collectWords(const engine::Node& node, std::vector<Word>& words) {
    // A hidden or fully faded group hides its children too, so the whole branch is left out.
    if (!node.isVisible() || node.alpha() <= 0) return;
    // Asked before the group branch, so that the letters of one string are joined into a single
    // word.
    if (const auto* string = dynamic_cast<const qz::BitmapString*>(&node)) {
        std::optional<engine::Box> ink;
        for (const auto& letter : string->letters()) {
            const engine::Box bounds = letter->contentBounds();
            ink = ink ? ink->united(bounds) : bounds;
        }
        // A string without letters has no box and is not a word.
        if (ink) words.push_back({string->text(), *ink});
    } else if (const auto* text = node.asText()) {
        if (!text->text().empty()) words.push_back({text->text(), node.contentBounds()});
    } else if (const auto* group = node.asGroup()) {
        for (const auto& child : group->children()) collectWords(*child, words);
    }
}

enum class Under { Cream, Glaze, Other };

// The green ranges do not meet, so a pixel cannot be both. (255, 240, 170) is cream and (240, 110,
// 150) is glaze, while pure white fails on its blue and is Other, as are blended pixels that fall
// between the ranges.
Under under(engine::Pixel pixel) {
    if (pixel.r > 235 && pixel.g > 225 && pixel.b > 130 && pixel.b < 200) return Under::Cream;
    if (pixel.r > 200 && pixel.g < 160 && pixel.b > 90 && pixel.b < 190) return Under::Glaze;
    return Under::Other;
}

// The blocked-version dialog, the gate and the year picker wear the popups' glazed candy box, and the rating
// dialog, whose title is never shown, the candy box without a glaze to leave empty. Each of their words lies
// wholly on its cream or wholly on the glaze's band, as the popups write their titles: none crosses a drip,
// the glaze's edge or the cane.
TEST_F(LibraryDialogs, WearTheGlazedCandyBoxWithEveryWordOnTheCreamOrTheGlaze) {
    const Dialog dialogs[] = {
        {"rating",
         [](const Game& game) {
             game.stacks.popups->pushContentAndStart<qz::QZContentRating>(game.library.services);
         },
         boxOf<qz::QZContentRatingStylesheet>, false},
        {"blocked-version",
         [](const Game& game) {
             game.stacks.popups->pushContentAndStart<qz::QZContentBlockedVersion>(
                 game.library.services, qz::QZContentBlockedVersion::Params{.canClose = true});
         },
         [](qz::QZRequire& modules) {
             const auto look = modules.oldRequire<const qz::QZContentBlockedVersionStylesheet>(
                 qz::QZContentBlockedVersionStylesheet::kPath);
             return look->drawnBox.value().size;
         }},
        {"parental-gate",
         [](const Game& game) {
             game.stacks.popups->pushContentAndStart<qz::QZContentParentalGate>(game.library.services);
         },
         boxOf<qz::QZContentParentalGateStylesheet>},
        {"year-picker",
         [](const Game& game) {
             game.stacks.popups->pushContentAndStart<qz::QZContentYearPicker>(game.library.services,
                                                                              game.library.legalLinks);
         },
         boxOf<qz::QZContentYearPickerStylesheet>},
    };
    for (const engine::PixelSize size : {engine::PixelSize{960, 640}, engine::PixelSize{1280, 854}}) {
        // The size is read when the game starts, so the restart must follow it.
        options.size = size;
        driver().restart();
        park();
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", dialog.name, size.width, size.height));
            dialog.open(game());
            // The dialog has to be at rest, or the boxes of its words would be measured on their
            // way in.
            settle();
            const engine::Bitmap picture = driver().screenshot();
            // With TAFFYTON_PICTURES set, the pictures are also kept in that folder for looking
            // at. Without it nothing is written.
            if (const char* folder = std::getenv("TAFFYTON_PICTURES")) {
                std::filesystem::create_directories(folder);
                picture.save(fmt::format("{}/{}-{}x{}.png", folder, dialog.name, size.width, size.height));
            }
            const playtest::State state = driver().state();
            std::vector<Word> words;
            // Must come before the stack is emptied. Each Word holds copies of its text and box,
            // so the list stays valid when the dialog is gone.
            collectWords(*game().stacks.popups->peekContent(), words);
            game().stacks.popups->popAllContents();
            driver().wait(100);

            // The bare box, where the dialog was, shows what lies under each word.
            engine::Display& display = driver().engine().display;
            const engine::Size box = dialog.boxSize(game().library.modules);
            const engine::Vec2 centre = game().library.screen.center();
            const auto scene = display.create<engine::Group>();
            // Covers the park, so that a point outside the box reads as black and counts as Other.
            scene->add<engine::Rect>(display.screen().window)->setFillColor({0, 0, 0, 1});
            scene->insert(context().style.newBox(
                {.style = dialog.glazed ? baseStyles().glazedBox : baseStyles().candyBox,
                 .x = centre.x,
                 .y = centre.y,
                 .width = box.width,
                 .height = box.height}));
            const engine::Bitmap bare = driver().screenshot();
            scene->removeSelf();
            // Pixels for each unit of the screen. If 960 pixels showed 480 units, the scale would
            // be 2, and a point 100 units from the left edge would be read from column 200.
            const double scale = bare.width() / (state.screen.right - state.screen.left);
            const auto underPoint = [&](double x, double y) {
                return under(bare.at(static_cast<int>((x - state.screen.left) * scale),
                                     static_cast<int>((y - state.screen.top) * scale)));
            };
            // Checks the method before the words: 12 units below the top edge there is glaze just
            // on the glazed box, and the centre is cream. A wrong size, place or colour range
            // would show here first.
            EXPECT_EQ(underPoint(centre.x, centre.y - box.height / 2 + 12) == Under::Glaze, dialog.glazed);
            EXPECT_EQ(underPoint(centre.x, centre.y), Under::Cream);

            for (const auto& [text, ink] : words) {
                SCOPED_TRACE(text);
                std::map<Under, int> counts;
                // Half a unit is a fine enough step to meet narrow things such as a drip. Both
                // ends of the word's box are included.
                for (double y = ink.yMin; y <= ink.yMax; y += 0.5) {
                    for (double x = ink.xMin; x <= ink.xMax; x += 0.5) ++counts[underPoint(x, y)];
                }
                EXPECT_EQ(counts[Under::Other], 0);
                // A word may lie on either ground but not on both, so one of the two counts must
                // be zero.
                EXPECT_TRUE(counts[Under::Cream] == 0 || counts[Under::Glaze] == 0)
                    << counts[Under::Cream] << " on the cream, " << counts[Under::Glaze] << " on the glaze";
            }
            // With no words collected the loop above would pass without testing anything.
            EXPECT_GE(words.size(), 2U);
        }
    }
}

}  // namespace
}  // namespace taffyton::test
