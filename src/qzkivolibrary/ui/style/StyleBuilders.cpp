#include "qzkivolibrary/ui/style/QZStyle.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {
namespace {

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
    text->setAnchor(params.referencePoint ? convertReferencePointConstantsToAnchor(*params.referencePoint)
                                          : engine::Vec2{params.anchorX, params.anchorY});
    return text;
}

std::optional<engine::Size> sizeOf(std::optional<double> width, std::optional<double> height) {
    if (!width || !height) return std::nullopt;
    return engine::Size{*width, *height};
}

std::optional<double> either(std::optional<double> preferred, std::optional<double> other) {
    return preferred ? preferred : other;
}

}  // namespace

QZStyle::QZStyle(const CoreContext& core, ImageSheets& sheets, QZI18n& i18n, QZText& texts,
                 const StyleDialect& dialect)
    : StyleResolver(core.modules, dialect.requireStyleSheet),
      core_(core),
      display_(core.engine.display),
      sheets_(sheets),
      i18n_(i18n),
      texts_(texts),
      dialect_(dialect) {}

TextParams QZStyle::spoken(const TextParams& params, bool aligned) const {
    TextParams read = params;
    if (!dialect_.laterFeatures) {
        read.localize = false;
        read.anchorX = read.anchorY = 0.5;
    }
    if (!aligned && !dialect_.alignEveryText) read.align = TextAlign::Left;
    return read;
}

void QZStyle::placeRectangle(engine::Node& rectangle) const {
    if (!dialect_.centreRectangles) rectangle.setPosition({rectangle.width() / 2, rectangle.height() / 2});
}

TextPtr QZStyle::newText(const TextParams& given) {
    const TextParams params = spoken(given, true);
    if (params.localize && !params.label.empty())
        return buildText(i18n_.localizeTable(formats::kText, params), "newText");
    return buildText(params, "newText");
}

TextPtr QZStyle::newMultilineText(const TextParams& params) {
    return buildText(spoken(params, false), "newMultilineText");
}

TextPtr QZStyle::newAlignedText(const TextParams& given) {
    const TextParams params = spoken(given, false);
    const TextStyle style = getStyle(params.style, params.styleSheet, "newAlignedText");
    PlainTextParams plain = plainParams(params, style);
    plain.align = TextAlign::Left;
    return finished(texts_.newText(plain), params, style);
}

std::shared_ptr<CountingText> QZStyle::newUpdatableText(const TextParams& params, Counter counter) {
    return std::make_shared<CountingText>(
        display_, core_.timer, buildText(spoken(params, false), "newUpdatableText"), std::move(counter));
}

std::shared_ptr<LineSpacedText> QZStyle::newLineSpacedText(const TextParams& params, double lineSpacing) {
    auto text = std::make_shared<LineSpacedText>(
        display_, [this, params] { return newMultilineText(params); }, lineSpacing);
    text->setText(params.label);
    return text;
}

TextPtr QZStyle::buildText(const TextParams& params, std::string_view builder) {
    const TextStyle style = getStyle(params.style, params.styleSheet, builder);
    const auto shadowStyle = getOptionalStyle(params.shadowStyle ? params.shadowStyle : style.shadowStyle,
                                              params.styleSheet, fmt::format("{} (shadow)", builder));
    if (!shadowStyle) return finished(texts_.newText(plainParams(params, style)), params, style);

    ShadowParams shadow{.shadowOffset =
                            params.shadowOffset.empty() ? style.shadowOffset : params.shadowOffset};
    if (!shadowStyle->font.empty()) shadow.shadowFont = shadowStyle->font;
    if (shadowStyle->size > 0) shadow.shadowSize = shadowStyle->size;
    PlainTextParams plain = plainParams(params, style);
    if (!dialect_.alignEveryText) plain.align = TextAlign::Left;
    const auto text = texts_.newShadowText(plain, shadow);
    text->setShadowTextColor(shadowStyle->color);
    return finished(text, params, style);
}

std::shared_ptr<engine::Image> QZStyle::newImage(const ImageStyle& style) {
    std::shared_ptr<engine::Image> image;
    if (style.sheet.isSet()) {
        const bool localize = style.localize && dialect_.laterFeatures;
        const auto sheet =
            sheets_.newImageSheet(localize ? i18n_.localizeTable(formats::kImage, style).sheet : style.sheet);
        image = sheets_.imageFromImageSheet(
            sheet, style.name, style.useKivoMetatable ? FrameSizing::Packed : FrameSizing::Untrimmed);
    } else if (const auto size = sizeOf(style.width, style.height)) {
        image = sheets_.imageFromFile(style.name, *size);
    } else {
        if (dialect_.warnWithoutImage)
            print("WARNING : QZStyle : newImage - could not create image \"{}\"", style.name);
        return nullptr;
    }
    check(image, "ERROR : QZStyle : newImage - cant find image {}", style.name);
    image->setFillColor(style.color);
    if (dialect_.laterFeatures) image->setRotation(style.rotation);
    return image;
}

engine::NodePtr QZStyle::newImage(const ImageSource& source) {
    if (const auto* build = source.builder()) return (*build)();
    return source ? newImage(*source.style()) : nullptr;
}

std::optional<engine::Size> QZStyle::getImageSize(const ImageStyle& style) {
    const auto size = sizeOf(style.width, style.height);
    if (size || style.sheet.sheetInfo.empty()) return size;
    return sheets_.imageFromImageSheetSize(style.sheet, style.name);
}

std::size_t QZStyle::frameIndexOf(const LoadedSheet& sheet, std::string_view name, std::string_view builder) {
    const auto index = sheet.sheetInfo->getFrameIndex(name);
    check(index, "ERROR : QZStyle : {} - cant find image {}", builder, name);
    return *index;
}

std::shared_ptr<TiledImage> QZStyle::newTiledImage(const TiledImageParams& params) {
    Tiling tiling = params.tiling;
    if (!dialect_.laterFeatures) tiling.mirrorHorizontally = tiling.mirrorVertically = false;
    return std::make_shared<TiledImage>(
        display_, [&] { return newImage(params.image); }, engine::Size{params.width, params.height}, tiling);
}

std::shared_ptr<TiledSprite> QZStyle::newTiledSprite(const TiledSpriteParams& params) {
    return std::make_shared<TiledSprite>(display_, sheets_.newImageSheet(params.sheet).imageSheet, params);
}

std::shared_ptr<engine::Rect> QZStyle::newTiledTexturedImage(const TexturedImageParams& params) {
    const ImageStyle& image = params.image;
    engine::TextureFill fill;
    std::optional<double> frameWidth;
    std::optional<double> frameHeight;
    if (image.sheet.isSet()) {
        const LoadedSheet sheet = sheets_.newImageSheet(image.sheet);
        const std::size_t frame = frameIndexOf(sheet, image.name, "newTiledTexturedImage");
        fill = engine::TextureFill::ofFrame(*sheet.imageSheet, frame);
        frameWidth = sheet.imageSheet->frame(frame).size().width;
        frameHeight = sheet.imageSheet->frame(frame).size().height;
    } else {
        fill.texture = display_.textures().load(image.name);
    }

    const Texturing& texturing = params.texturing;
    const auto size = sizeOf(either(params.width, frameWidth), either(params.height, frameHeight));
    const auto tile =
        sizeOf(either(texturing.tileWidth, frameWidth), either(texturing.tileHeight, frameHeight));
    check(size, "ERROR : QZStyle : newTiledTexturedImage - missing width or height fields");
    check(tile, "ERROR : QZStyle : newTiledTexturedImage - missing tileWidth or tileHeight fields");
    check(fill.texture, "ERROR : QZStyle : newTiledTexturedImage - cant find image {}", image.name);

    fill.wrapX = texturing.xTextureWrapMode;
    fill.wrapY = texturing.yTextureWrapMode;
    fill.scale = {tile->width / size->width, tile->height / size->height};
    fill.rotation = image.rotation;
    auto rectangle = std::make_shared<engine::Rect>(display_, *size);
    rectangle->setFill(std::move(fill));
    return rectangle;
}

std::shared_ptr<engine::Rect> QZStyle::newGradient(const GradientParams& params) {
    const GradientStyle style = getStyle(params.style, params.styleSheet, "newGradient");
    auto rectangle = std::make_shared<engine::Rect>(
        display_, engine::Size{params.width.value_or(core_.screen.screenWidth),
                               params.height.value_or(core_.screen.screenHeight)});
    rectangle->setFill(engine::GradientFill{style.initialColor, style.finalColor, style.orientation});
    placeRectangle(*rectangle);
    return rectangle;
}

engine::NodePtr QZStyle::newBackgroundImage(const ImageSource& source) {
    const ImageStyle* style = source.style();
    if (style == nullptr) return newImage(source);
    if (!style->sheet.isSet()) return sheets_.bgImageFromImageName(style->name);
    return sheets_.bgImageFromImageSheet(sheets_.newImageSheet(style->sheet), style->name);
}

engine::NodePtr QZStyle::newBackground(const BackgroundParams& params) {
    const BackgroundStyle style = getStyle(params.style, params.styleSheet, "newBackground");
    const auto width = either(params.width, style.width);
    const auto height = either(params.height, style.height);
    if (style.tiled) return newTiledImage({style.image, width.value_or(0), height.value_or(0), *style.tiled});
    if (style.image) return style.constrainScale ? newImage(style.image) : newBackgroundImage(style.image);

    const auto size = sizeOf(width, height);
    if (!style.color || !size) return nullptr;
    auto rectangle = std::make_shared<engine::Rect>(display_, *size);
    rectangle->setFillColor(*style.color);
    placeRectangle(*rectangle);
    return rectangle;
}

}  // namespace qz
