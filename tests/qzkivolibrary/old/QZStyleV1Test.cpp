/*
 * Builds the same objects with the first style factory and the current one and pins down where the
 * results differ. Tests usually give both the same stylesheet through configureBoth, then compare
 * bounds, scales, children or failure messages. The current factory serves as the control: its
 * result shows that the parameter under test does have an effect there. Features the first factory
 * lacks altogether are checked at compile time by concepts.
 */
#include "qzkivolibrary/old/QZStyleV1.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/ui/text/BitmapString.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::Size;
using testing::ElementsAre;
using testing::HasSubstr;
using Bounds = engine::Box;

// The first factory has no line-spaced texts and no textured images.
template <class Style>
concept SpacesLines = requires(Style& style) {
    style.newLineSpacedText(TextParams{});
};
template <class Style>
concept Textures = requires(Style& style) {
    style.newTiledTexturedImage(TexturedImageParams{});
};
static_assert(SpacesLines<QZStyle> && Textures<QZStyle>);
// The negative check means something because the line above proves that the same expressions are
// valid for the current factory; a misspelt member would make both concepts false.
static_assert(!SpacesLines<old::v1::QZStyle> && !Textures<old::v1::QZStyle>);

struct QZStyleV1Test : TestArtFixture {
    // Loaded on first use and then kept, so a test can define configuration modules before the
    // factory exists.
    old::v1::QZStyle& first() {
        if (!first_) first_ = library().modules.require<old::v1::QZStyle>("qzkivolibrary.QZStyle-v1");
        return *first_;
    }
    /// A stylesheet with one style of each kind, for both factories.
    void configureBoth(StyleSheet styles) {
        // The copy has to come first: after the move below, styles no longer holds its contents.
        first().configureDefaultStyleSheet(styles);
        style().configureDefaultStyleSheet(std::move(styles));
    }
    // The first factory fails for a kind its sheet lacks, even when the style is passed whole, so
    // tests on other subjects start from this sheet. Level bars are not included; the test that
    // makes one adds its style.
    [[nodiscard]] StyleSheet everyKind() const {
        StyleSheet styles("Everything");
        styles.add(1, textStyle)
            .add(1, GradientStyle{.initialColor = kRed})
            .add(1, BackgroundStyle{.color = kBlue})
            .add(1, BorderStyle{})
            .add(1, BoxStyle{})
            .add(1, HeaderStyle{})
            .add(1, HolderStyle{});
        return styles;
    }

    std::shared_ptr<old::v1::QZStyle> first_;
};

TEST_F(QZStyleV1Test, IsLoadedByItsVersionedNameWithADefaultStyleSheetOfItsOwn) {
    EXPECT_EQ(&first(), library().modules.require<old::v1::QZStyle>("old.QZStyle-v1").get());
    first().configureDefaultStyleSheet(everyKind());
    EXPECT_NE(first().defaultStyleSheet(), nullptr);
    EXPECT_EQ(style().defaultStyleSheet(), nullptr);
    EXPECT_EQ(first().newText({.label = "A"})->text(), "A");
}

TEST_F(QZStyleV1Test, NeedsAStyleSheetOfTheKindEvenForAStyleGivenWhole) {
    // The current factory needs no sheet when the style is given. The first one demands the
    // sheet's table for that kind regardless, and its message tells three cases apart: no default
    // sheet, a default sheet without the kind, and a sheet passed by the caller without the kind.
    EXPECT_EQ(style().newText({.style = textStyle})->text(), "");
    EXPECT_EQ(failureOf([&] { return first().newText({.style = textStyle}); }),
              "ERROR : QZStyle : getStyleSheet - default style sheet nil has the value nil in the field "
              "\"text\", expected a table instead");

    const StyleSheet texts = StyleSheet("Texts").add(1, textStyle);
    configureBoth(texts);
    EXPECT_NE(style().newBorder({.style = BorderStyle{}}), nullptr);
    EXPECT_EQ(
        failureOf([&] { return first().newBorder({.style = BorderStyle{}}); }),
        "ERROR : QZStyle : getStyleSheet - default style sheet \"Texts\" has the value nil in the field "
        "\"border\", expected a table instead");
    EXPECT_EQ(failureOf([&] { return first().newBox({.style = BoxStyle{}, .styleSheet = &texts}); }),
              "ERROR : QZStyle : getStyleSheet - style sheet \"Texts\" has no field \"box\"");
}

TEST_F(QZStyleV1Test, TakesTheStyleConfigurationWhenFirstNeededAndKeepsIt) {
    int loads = 0;
    // Has to be defined before the first newText, which is what makes the factory look for it. The
    // counter proves that the second text reuses the sheet instead of loading it again.
    core().modules.define<const StyleSheet>("QZConfig.QZStyle", [&] {
        ++loads;
        return std::make_shared<const StyleSheet>(StyleSheet("Config").add(1, TextStyle{"Test", 11, kRed}));
    });
    EXPECT_EQ(first().newText({})->fillColor(), kRed);
    EXPECT_EQ(first().newText({})->fillColor(), kRed);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(style().defaultStyleSheet(), nullptr) << "the current factory has no such fallback";
}

TEST_F(QZStyleV1Test, LaterFeaturesAreIgnored) {
    configureBoth(everyKind());
    const ImageStyle turned{.name = "tile", .sheet = sheet, .rotation = 90};
    EXPECT_EQ(style().newImage(turned)->rotation(), 90);
    EXPECT_EQ(first().newImage(turned)->rotation(), 0);

    const TextParams anchored{.label = "AA", .x = 100, .anchorX = 0};
    // With anchorX 0 the text starts at x = 100. The first factory ignores the anchor and centres
    // the text on x, so its left edge lies half a text width before 100.
    EXPECT_NEAR(style().newText(anchored)->contentBounds().xMin, 100, 1e-9);
    const auto centred = first().newText(anchored);
    EXPECT_NEAR(centred->contentBounds().xMin, 100 - centred->contentWidth() / 2, 1e-9);
    const TextParams localised{.label = "missing.key", .localize = true};
    EXPECT_EQ(first().newText(localised)->text(), "missing.key");

    const Tiling mirrored{.horizontalTiles = 2, .mirrorHorizontally = true};
    // The second of the two tiles is the mirrored one, hence back().
    EXPECT_EQ(style().newTiledImage({frame("tile"), 0, 0, mirrored})->images().back()->xScale(), -1);
    EXPECT_EQ(first().newTiledImage({frame("tile"), 0, 0, mirrored})->images().back()->xScale(), 1);

    const BorderStyle pieces{
        .topBorder = {.image = frame("tile"), .fill = Texturing{}},
        .topLeftCorner = {.image = frame("corner"), .xScale = -1},
    };
    const auto current = style().newBorder({.style = pieces, .width = 200, .height = 100});
    const auto old = first().newBorder({.style = pieces, .width = 200, .height = 100});
    // The corner is the last child and the top edge is child 1. Child 0 exists even for a border
    // without edges, as the squeezed border further down shows.
    EXPECT_EQ(current->children().back()->xScale(), -1);
    EXPECT_EQ(old->children().back()->xScale(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(current->children().at(1)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<engine::Image>(old->children().at(1)), nullptr)
        << "a textured piece is a plain image";
}

TEST_F(QZStyleV1Test, OnlyAPlainNewTextIsAligned) {
    configureBoth(everyKind());
    // Returns -1 for a text that is not made of letters. If that happened throughout, the
    // greater-than checks below would fail rather than pass by accident.
    const auto firstLetterX = [](const TextPtr& text) {
        const auto letters = std::dynamic_pointer_cast<BitmapString>(text);
        return letters ? letters->letters().front()->contentBounds().xMin : -1;
    };
    const TextParams right{.label = "A", .width = 100, .align = TextAlign::Right};
    const double left = firstLetterX(style().newMultilineText({.label = "A", .width = 100}));
    EXPECT_GT(firstLetterX(first().newText(right)), left);
    EXPECT_GT(firstLetterX(style().newMultilineText(right)), left);
    // A multiline text from the first factory accepts the alignment but starts where a
    // left-aligned one does.
    EXPECT_EQ(firstLetterX(first().newMultilineText(right)), left);
}

TEST_F(QZStyleV1Test, AnImageWithoutSheetOrSizeIsNothingWithoutAWarning) {
    configureBoth(everyKind());
    // With neither a sheet nor a size the image cannot be built. The first factory returns null
    // and prints nothing, so callers must test the pointer; a name missing from a given sheet is a
    // failure instead.
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(first().newImage({.name = "dot.png"}), nullptr); }), "");
    EXPECT_NE(printedBy([&] { (void)style().newImage({.name = "dot.png"}); }), "");
    EXPECT_EQ(failureOf([&] {
                  return first().newImage({"none", sheet});
              }),
              "ERROR : QZStyle : newImage - cant find image none");
}

TEST_F(QZStyleV1Test, RectanglesLieFromTheOriginAndTheGradientIsStyleOne) {
    configureBoth(everyKind());
    const auto gradient = first().newGradient({.width = 100, .height = 50});
    // The first factory puts the top left corner at the origin, giving 0 to 100 and 0 to 50. The
    // current one centres the same rectangle, giving -50 to 50 and -25 to 25.
    EXPECT_EQ(gradient->contentBounds(), (Bounds{0, 0, 100, 50}));
    EXPECT_EQ(style().newGradient({.width = 100, .height = 50})->contentBounds(), (Bounds{-50, -25, 50, 25}));
    EXPECT_EQ(first().newBackground({.width = 40, .height = 30})->contentBounds(), (Bounds{0, 0, 40, 30}));

    StyleSheet withoutGradient("Plain");
    withoutGradient.add(1, textStyle);
    configureBoth(withoutGradient);
    // The current factory can make a gradient without any gradient style, while the first always
    // takes style 1 from the sheet and fails if the kind is absent.
    EXPECT_NE(style().newGradient(), nullptr);
    EXPECT_THAT(failureOf([&] { return first().newGradient(); }), HasSubstr("in the field \"gradient\""));
}

TEST_F(QZStyleV1Test, EdgesWithoutRoomAreMadeAndStretchingIgnoresRotation) {
    configureBoth(everyKind());
    // The insets use up the whole width, 20 - 10 - 10 = 0. The current factory then leaves the
    // edge out, so child 0 is alone; the first still adds it.
    const BorderStyle squeezed{
        .topBorder = {.image = frame("tile"), .fill = Scaling{}, .insetLeft = 10, .insetRight = 10}};
    EXPECT_EQ(style().newBorder({.style = squeezed, .width = 20})->children().size(), 1U);
    EXPECT_EQ(first().newBorder({.style = squeezed, .width = 20})->children().size(), 2U);

    // Only an image builder can turn a piece in the first factory.
    const ImageSource turned = [this]() -> engine::NodePtr {
        auto image = style().newImage(frame("corner"));
        image->setRotation(-90);
        return image;
    };
    const BorderStyle stretched{.topBorder = {.image = turned, .fill = Scaling{}}};
    const auto currentEdge = style().newBorder({.style = stretched, .width = 200})->children().back();
    const auto oldEdge = first().newBorder({.style = stretched, .width = 200})->children().back();
    EXPECT_EQ(currentEdge->xScale(), 1);
    // The first factory stretches the image's own x axis, 200 / 10 = 20, although the quarter turn
    // has made that axis vertical. The current one takes the turn into account and leaves the x
    // scale at 1.
    EXPECT_NEAR(oldEdge->xScale(), 20, 1e-9);
    EXPECT_EQ(oldEdge->yScale(), 1);
}

TEST_F(QZStyleV1Test, ACountOnlyAxisKeepsItsTiles) {
    configureBoth(everyKind());
    const auto tiles = first().newTiledImage({frame("tile"), 0, 0, {.horizontalTiles = 3}});
    EXPECT_EQ(tiles->images().size(), 3U);
    // No width is given, so the row is as long as its tiles: 3 * 30 = 90.
    EXPECT_NEAR(tiles->width(), 90, 1e-9);
}

TEST_F(QZStyleV1Test, AHolderIsPlacedByItsBackgroundAndAHeaderTitleHasNoBox) {
    configureBoth(everyKind());
    const HolderStyle holderStyle{frame("tile"), {.text = textStyle, .xOffset = 40}};
    const auto oldHolder = first().newHolder({"1", holderStyle, 100, 50});
    // The 30 by 20 tile is centred on (100, 50), which gives 85 to 115 and 40 to 60. The text's
    // offset of 40 does not move it, whereas it does affect where the current factory puts the
    // background.
    EXPECT_EQ(oldHolder->background().contentBounds(), (Bounds{85, 40, 115, 60}));
    EXPECT_NE(style().newHolder({"1", holderStyle, 100, 50})->background().contentBounds(),
              (Bounds{85, 40, 115, 60}));

    const HeaderStyle headerStyle{.image = frame("tile"), .title = {.text = textStyle, .textWidth = 100}};
    // The current header gives its title a box of textWidth, so the label measures 100 even for
    // one letter. In the first, the label is as wide as its text.
    EXPECT_NEAR(style().newHeader({.label = "A", .style = headerStyle})->label().contentWidth(), 100, 1e-9);
    EXPECT_LT(first().newHeader({.label = "A", .style = headerStyle})->label().contentWidth(), 100);
}

TEST_F(QZStyleV1Test, MakesTheFirstLevelBar) {
    StyleSheet styles = everyKind();
    // Configures the first factory alone, as nothing is compared here; the test asks just that a
    // bar can be made from these parts.
    styles.add(
        1, LevelBarStyle{
               .text = textStyle, .background = frame("tile"), .fill = frame("corner"), .mask = "dot.png"});
    first().configureDefaultStyleSheet(std::move(styles));
    const auto bar = first().newLevelBar({.initialPercent = 50, .maxX = 200});
    ASSERT_NE(bar, nullptr);
}

}  // namespace
}  // namespace qz::test
