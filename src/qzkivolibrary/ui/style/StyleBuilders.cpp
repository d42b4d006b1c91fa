/*
 * Turns parameters and styles into text, images, tiled or textured rectangles, gradients and
 * backgrounds. Text parameters first go through `spoken`, which blanks what the dialect does not
 * know; `buildText` then resolves the style and makes plain or shadowed text, and `finished` sets
 * the colour and anchor. Pictures start from an `ImageStyle` and come from a sheet or a file, or
 * from a caller's own function when the source holds one. `newBackground` sits on top and picks
 * one of the other builders. The functions keep no state of their own: services, styles and
 * dialect all arrive in `with`.
 */
#include "qzkivolibrary/ui/style/StyleBuilders.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {
namespace {

// The style gives only the font and size here; place, box and alignment come from the parameters.
// A size of 0 or less counts as not given and is passed on as nothing.
PlainTextParams plainParams(const TextParams& params, const TextStyle& style) {
    return {.label = params.label,
            .font = style.font,
            .size = style.size > 0 ? std::optional(style.size) : std::nullopt,
            .x = params.x,
            .y = params.y,
            .width = params.width,
            .height = params.height,
            .align = params.align,
            .colorForCharacter = params.colorForCharacter};
}

TextPtr finished(TextPtr text, const TextParams& params, const TextStyle& style) {
    text->setFillColor(style.color);
    // A reference point wins over the two anchor numbers, so it still works in a dialect where
    // `spoken` has reset them to 0.5.
    text->setAnchor(params.referencePoint ? convertReferencePointConstantsToAnchor(*params.referencePoint)
                                          : engine::Vec2{params.anchorX, params.anchorY});
    return text;
}

// Half a size is no size: a width without a height, or the reverse, gives nothing.
std::optional<engine::Size> sizeOf(std::optional<double> width, std::optional<double> height) {
    if (!width || !height) return std::nullopt;
    return engine::Size{*width, *height};
}

// Tests for presence, not value, so a preferred 0 still wins over the other.
std::optional<double> either(std::optional<double> preferred, std::optional<double> other) {
    return preferred ? preferred : other;
}

/// The parameters as this dialect reads them.
TextParams spoken(const StyleDialect& dialect, const TextParams& params, bool aligned) {
    TextParams read = params;
    // Works on a copy, so the caller's parameters stay as given. The reference point is left
    // alone, as the first dialect has it too.
    if (!dialect.laterFeatures) {
        read.localize = false;
        read.anchorX = read.anchorY = 0.5;
    }
    // `aligned` is true only for `newText`, the one builder whose alignment survives when the
    // dialect does not align every text.
    if (!aligned && !dialect.alignEveryText) read.align = TextAlign::Left;
    return read;
}

/// Puts a rectangle where this dialect makes it.
void placeRectangle(const StyleDialect& dialect, engine::Node& rectangle) {
    // Moving the centre by half the size puts the top-left corner at the origin: a 100 by 40
    // rectangle goes to (50, 20).
    if (!dialect.centreRectangles) rectangle.setPosition({rectangle.width() / 2, rectangle.height() / 2});
}

// The `builder` name is only for messages, so a failed lookup names the function that the caller
// used.
TextPtr buildText(const StyleBuilders& with, const TextParams& params, std::string_view builder) {
    const TextStyle style = with.styles.getStyle(params.style, params.styleSheet, builder);
    // A shadow style in the parameters goes before the one named by the text's own style. When the
    // lookup gives nothing, the text is made without a shadow.
    const auto shadowStyle =
        with.styles.getOptionalStyle(params.shadowStyle ? params.shadowStyle : style.shadowStyle,
                                     params.styleSheet, fmt::format("{} (shadow)", builder));
    if (!shadowStyle) return finished(with.texts.newText(plainParams(params, style)), params, style);

    // The style's offset is used only when the parameters leave theirs empty; the two are not
    // merged.
    ShadowParams shadow{.shadowOffset =
                            params.shadowOffset.empty() ? style.shadowOffset : params.shadowOffset};
    // Font and size are set only when the shadow style has them, so otherwise the defaults of
    // `ShadowParams` stand.
    if (!shadowStyle->font.empty()) shadow.shadowFont = shadowStyle->font;
    if (shadowStyle->size > 0) shadow.shadowSize = shadowStyle->size;
    PlainTextParams plain = plainParams(params, style);
    // `spoken` lets `newText` keep its alignment in every dialect, so a shadowed one has to lose
    // it here.
    if (!with.dialect.alignEveryText) plain.align = TextAlign::Left;
    const auto text = with.texts.newShadowText(plain, shadow);
    text->setShadowTextColor(shadowStyle->color);
    return finished(text, params, style);
}

}  // namespace

namespace builders {

TextPtr newText(const StyleBuilders& with, const TextParams& given) {
    const TextParams params = spoken(with.dialect, given, true);
    // `spoken` has already cleared `localize` for a dialect without it. An empty label skips the
    // lookup, as there is nothing to translate.
    if (params.localize && !params.label.empty())
        return buildText(with, with.i18n.localizeTable(formats::kText, params), "newText");
    return buildText(with, params, "newText");
}

TextPtr newMultilineText(const StyleBuilders& with, const TextParams& params) {
    return buildText(with, spoken(with.dialect, params, false), "newMultilineText");
}

TextPtr newAlignedText(const StyleBuilders& with, const TextParams& given) {
    const TextParams params = spoken(with.dialect, given, false);
    const TextStyle style = with.styles.getStyle(params.style, params.styleSheet, "newAlignedText");
    PlainTextParams plain = plainParams(params, style);
    // This builder is left-aligned in every dialect, and as it bypasses `buildText` it makes no
    // shadow, even when the style names one.
    plain.align = TextAlign::Left;
    return finished(with.texts.newText(plain), params, style);
}

std::shared_ptr<CountingText> newUpdatableText(const StyleBuilders& with, const TextParams& params,
                                               Counter counter) {
    // The text is built in full first, style and shadow included, and the counting object then
    // wraps it and takes over the counter.
    return std::make_shared<CountingText>(
        with.display, with.core.timer,
        buildText(with, spoken(with.dialect, params, false), "newUpdatableText"), std::move(counter));
}

std::shared_ptr<LineSpacedText> newLineSpacedText(const StyleBuilders& with, const TextParams& params,
                                                  double lineSpacing) {
    // The maker holds copies of `with` and `params`, so it can run after this call has returned.
    // The copied `with` still refers to the same services, which must outlive the text.
    auto text = std::make_shared<LineSpacedText>(
        with.display, [with, params] { return newMultilineText(with, params); }, lineSpacing);
    text->setText(params.label);
    return text;
}

std::shared_ptr<engine::Image> newImage(const StyleBuilders& with, const ImageStyle& style) {
    std::shared_ptr<engine::Image> image;
    // A sheet goes before a width and height: when both are given, the frame is used and the size
    // is not read here.
    if (style.sheet.isSet()) {
        const bool localize = style.localize && with.dialect.laterFeatures;
        // Only the sheet is taken from the localised style. The frame name stays as given, so each
        // localised sheet needs a frame of that name.
        const auto sheet = with.sheets.newImageSheet(
            localize ? with.i18n.localizeTable(formats::kImage, style).sheet : style.sheet);
        image = with.sheets.imageFromImageSheet(
            sheet, style.name, style.useKivoMetatable ? FrameSizing::Packed : FrameSizing::Untrimmed);
    } else if (const auto size = sizeOf(style.width, style.height)) {
        image = with.sheets.imageFromFile(style.name, *size);
    } else {
        if (with.dialect.warnWithoutImage)
            print("WARNING : QZStyle : newImage - could not create image \"{}\"", style.name);
        return nullptr;
    }
    // Reached only when a sheet or a size was given, so nothing here means that the frame or file
    // was not found, which is a failure and not a null result.
    check(image, "ERROR : QZStyle : newImage - cant find image {}", style.name);
    image->setFillColor(style.color);
    if (with.dialect.laterFeatures) image->setRotation(style.rotation);
    return image;
}

engine::NodePtr newImage(const StyleBuilders& with, const ImageSource& source) {
    // What a caller's function makes is returned as it is, with no colour or rotation applied, and
    // may be null. An empty source gives null too, without a warning.
    if (const auto* build = source.builder()) return (*build)();
    return source ? newImage(with, *source.style()) : nullptr;
}

std::optional<engine::Size> getImageSize(const StyleBuilders& with, const ImageStyle& style) {
    const auto size = sizeOf(style.width, style.height);
    // A full width and height win even when there is a sheet. With neither a size nor sheet info,
    // the answer is nothing and not a failure.
    if (size || style.sheet.sheetInfo.empty()) return size;
    return with.sheets.imageFromImageSheetSize(style.sheet, style.name);
}

std::size_t frameIndexOf(const LoadedSheet& sheet, std::string_view name, std::string_view builder) {
    const auto index = sheet.sheetInfo->getFrameIndex(name);
    // Tests that an index was found, not its value, so a frame at index 0 passes.
    check(index, "ERROR : QZStyle : {} - cant find image {}", builder, name);
    return *index;
}

std::shared_ptr<TiledImage> newTiledImage(const StyleBuilders& with, const TiledImageParams& params) {
    Tiling tiling = params.tiling;
    if (!with.dialect.laterFeatures) tiling.mirrorHorizontally = tiling.mirrorVertically = false;
    // The maker refers to the caller's `params` and does not copy them. In `newBackground` those
    // are a temporary, gone once the call ends, so the maker must not be kept for later.
    return std::make_shared<TiledImage>(
        with.display, [&] { return newImage(with, params.image); }, engine::Size{params.width, params.height},
        tiling);
}

std::shared_ptr<TiledSprite> newTiledSprite(const StyleBuilders& with, const TiledSpriteParams& params) {
    return std::make_shared<TiledSprite>(with.display, with.sheets.newImageSheet(params.sheet).imageSheet,
                                         params);
}

std::shared_ptr<engine::Rect> newTiledTexturedImage(const StyleBuilders& with,
                                                    const TexturedImageParams& params) {
    const ImageStyle& image = params.image;
    engine::TextureFill fill;
    std::optional<double> frameWidth;
    std::optional<double> frameHeight;
    if (image.sheet.isSet()) {
        const LoadedSheet sheet = with.sheets.newImageSheet(image.sheet);
        const std::size_t frame = frameIndexOf(sheet, image.name, "newTiledTexturedImage");
        fill = engine::TextureFill::ofFrame(*sheet.imageSheet, frame);
        frameWidth = sheet.imageSheet->frame(frame).size().width;
        frameHeight = sheet.imageSheet->frame(frame).size().height;
    } else {
        fill.texture = with.display.textures().load(image.name);
    }

    const Texturing& texturing = params.texturing;
    // Each axis falls back by itself: with a 64 by 32 frame and only a width of 200 given, the
    // rectangle is 200 by 32.
    const auto size = sizeOf(either(params.width, frameWidth), either(params.height, frameHeight));
    const auto tile =
        sizeOf(either(texturing.tileWidth, frameWidth), either(texturing.tileHeight, frameHeight));
    // These checks must come before the scale is worked out, which reads both sizes.
    check(size, "ERROR : QZStyle : newTiledTexturedImage - missing width or height fields");
    check(tile, "ERROR : QZStyle : newTiledTexturedImage - missing tileWidth or tileHeight fields");
    check(fill.texture, "ERROR : QZStyle : newTiledTexturedImage - cant find image {}", image.name);

    fill.wrapX = texturing.xTextureWrapMode;
    fill.wrapY = texturing.yTextureWrapMode;
    // The scale is one tile's share of the rectangle: a 50 by 25 tile in a 200 by 100 rectangle
    // gives 0.25 on both axes.
    fill.scale = {tile->width / size->width, tile->height / size->height};
    fill.rotation = image.rotation;
    auto rectangle = std::make_shared<engine::Rect>(with.display, *size);
    rectangle->setFill(std::move(fill));
    return rectangle;
}

std::shared_ptr<engine::Rect> newGradient(const StyleBuilders& with, const GradientParams& params) {
    const GradientStyle style = with.styles.getStyle(params.style, params.styleSheet, "newGradient");
    // A missing width or height is filled from the screen, each by itself, so a gradient with
    // neither covers the screen's size.
    auto rectangle = std::make_shared<engine::Rect>(
        with.display, engine::Size{params.width.value_or(with.core.screen.screenWidth),
                                   params.height.value_or(with.core.screen.screenHeight)});
    rectangle->setFill(engine::GradientFill{style.initialColor, style.finalColor, style.orientation});
    placeRectangle(with.dialect, *rectangle);
    return rectangle;
}

engine::NodePtr newBackgroundImage(const StyleBuilders& with, const ImageSource& source) {
    const ImageStyle* style = source.style();
    // There is no style when the source is empty or holds a function; `newImage` handles both.
    if (style == nullptr) return newImage(with, source);
    // Only the name and sheet are used on this path; the style's size, colour and rotation are not
    // applied.
    if (!style->sheet.isSet()) return with.sheets.bgImageFromImageName(style->name);
    return with.sheets.bgImageFromImageSheet(with.sheets.newImageSheet(style->sheet), style->name);
}

engine::NodePtr newBackground(const StyleBuilders& with, const BackgroundParams& params) {
    const BackgroundStyle style = with.styles.getStyle(params.style, params.styleSheet, "newBackground");
    const auto width = either(params.width, style.width);
    const auto height = either(params.height, style.height);
    // The first match wins: tiling, then an image, then a colour. A tiled background with a
    // measure missing gets 0 for it, not the screen's size.
    if (style.tiled)
        return newTiledImage(with, {style.image, width.value_or(0), height.value_or(0), *style.tiled});
    if (style.image)
        return style.constrainScale ? newImage(with, style.image) : newBackgroundImage(with, style.image);

    const auto size = sizeOf(width, height);
    // A colour needs both measures. Without them the result is null and not a failure, so callers
    // must test it, as `newBox` does.
    if (!style.color || !size) return nullptr;
    auto rectangle = std::make_shared<engine::Rect>(with.display, *size);
    rectangle->setFillColor(*style.color);
    placeRectangle(with.dialect, *rectangle);
    return rectangle;
}

}  // namespace builders
}  // namespace qz
