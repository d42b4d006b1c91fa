#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "qzkivolibrary/ui/style/StyleBuilders.hpp"

namespace qz {

/// Builds display objects from styles. What a builder returns is placed and anchored, but in no group yet:
///
///     title_ = insert(ui.style.newText({.label = "Shop", .style = kShop.text.header, .y = -2}));
///     insert(ui.style.newImage({"icon_coin", kShop.sheet}))->setX(20);
///
/// A style that cannot be resolved, and a frame or a file that does not exist, throw an `AssertionError`.
///
/// The factory holds the default stylesheet and hands every call to the builders of `StyleBuilders.hpp`, in
/// its dialect.
class QZStyle : public StyleResolver {
public:
    QZStyle(const CoreContext& core, ImageSheets& sheets, QZI18n& i18n, QZText& texts,
            const StyleDialect& dialect = kCurrentStyle);

    [[nodiscard]] const StyleDialect& dialect() const { return builders_.dialect; }
    /// What the builders draw on, for a builder outside this factory.
    [[nodiscard]] const StyleBuilders& builders() const { return builders_; }

    // Texts.

    /// A `ShadowText` when a shadow style applies.
    [[nodiscard]] TextPtr newText(const TextParams& params) { return builders::newText(builders_, params); }
    /// Like `newText`, but never localised.
    [[nodiscard]] TextPtr newMultilineText(const TextParams& params) {
        return builders::newMultilineText(builders_, params);
    }
    /// Never localised, aligned or shadowed.
    [[nodiscard]] TextPtr newAlignedText(const TextParams& params) {
        return builders::newAlignedText(builders_, params);
    }
    /// The counter's number takes the place of the label.
    [[nodiscard]] std::shared_ptr<CountingText> newUpdatableText(const TextParams& params,
                                                                 Counter counter = {}) {
        return builders::newUpdatableText(builders_, params, std::move(counter));
    }
    /// Each line is a `newMultilineText`; the stack itself is at the origin.
    [[nodiscard]] std::shared_ptr<LineSpacedText> newLineSpacedText(const TextParams& params,
                                                                    double lineSpacing = 20) {
        return builders::newLineSpacedText(builders_, params, lineSpacing);
    }

    // Images and fills.

    /// Null, with a warning, for a style that has neither a sheet nor a size.
    [[nodiscard]] std::shared_ptr<engine::Image> newImage(const ImageStyle& style) {
        return builders::newImage(builders_, style);
    }
    /// Null for an empty source.
    [[nodiscard]] engine::NodePtr newImage(const ImageSource& source) {
        return builders::newImage(builders_, source);
    }
    /// The style's own size, or else its frame's untrimmed one.
    [[nodiscard]] std::optional<engine::Size> getImageSize(const ImageStyle& style) {
        return builders::getImageSize(builders_, style);
    }
    template <class State>
    [[nodiscard]] std::shared_ptr<StateImage<State>> newStateImage(const StateImageStyle<State>& style) {
        return builders::newStateImage(builders_, style);
    }
    [[nodiscard]] std::shared_ptr<TiledImage> newTiledImage(const TiledImageParams& params) {
        return builders::newTiledImage(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<TiledSprite> newTiledSprite(const TiledSpriteParams& params) {
        return builders::newTiledSprite(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<engine::Rect> newTiledTexturedImage(const TexturedImageParams& params) {
        return builders::newTiledTexturedImage(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<engine::Rect> newGradient(const GradientParams& params = {}) {
        return builders::newGradient(builders_, params);
    }
    /// Covers the screen; a frame is left at the origin, and a file is placed at the screen's centre.
    /// Null when there is no such frame or file.
    [[nodiscard]] engine::NodePtr newBackgroundImage(const ImageSource& source) {
        return builders::newBackgroundImage(builders_, source);
    }
    /// Null for a style that has neither an image nor a colour with a size.
    [[nodiscard]] engine::NodePtr newBackground(const BackgroundParams& params) {
        return builders::newBackground(builders_, params);
    }

    // Frames.

    /// A group whose origin is the centre of the rectangle.
    [[nodiscard]] engine::GroupPtr newBorder(const BorderParams& params) {
        return builders::newBorder(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<Box> newBox(const BoxParams& params) {
        return builders::newBox(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<Header> newHeader(const HeaderParams& params) {
        return builders::newHeader(builders_, params);
    }
    [[nodiscard]] std::shared_ptr<Holder> newHolder(const HolderParams& params) {
        return builders::newHolder(builders_, params);
    }

private:
    StyleBuilders builders_;
};

}  // namespace qz
