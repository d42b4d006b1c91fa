#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/FrameStyles.hpp"
#include "qzkivolibrary/ui/style/Frames.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/StateImage.hpp"
#include "qzkivolibrary/ui/style/StyleDialect.hpp"
#include "qzkivolibrary/ui/style/StyleResolver.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"
#include "qzkivolibrary/ui/style/TiledImage.hpp"
#include "qzkivolibrary/ui/text/CountingText.hpp"
#include "qzkivolibrary/ui/text/LineSpacedText.hpp"

namespace qz {

struct CoreContext;
class QZI18n;
class QZText;

/// Builds display objects from styles. What a builder returns is placed and anchored, but in no group yet:
///
///     title_ = insert(ui.style.newText({.label = "Shop", .style = kShop.text.header, .y = -2}));
///     insert(ui.style.newImage({"icon_coin", kShop.sheet}))->setX(20);
///
/// A style that cannot be resolved, and a frame or a file that does not exist, throw an `AssertionError`.
class QZStyle : public StyleResolver {
public:
    QZStyle(const CoreContext& core, ImageSheets& sheets, QZI18n& i18n, QZText& texts,
            const StyleDialect& dialect = kCurrentStyle);

    [[nodiscard]] const StyleDialect& dialect() const { return dialect_; }

    // Texts.

    /// A `ShadowText` when a shadow style applies.
    [[nodiscard]] TextPtr newText(const TextParams& params);
    /// Like `newText`, but never localised.
    [[nodiscard]] TextPtr newMultilineText(const TextParams& params);
    /// Never localised, aligned or shadowed.
    [[nodiscard]] TextPtr newAlignedText(const TextParams& params);
    /// The counter's number takes the place of the label.
    [[nodiscard]] std::shared_ptr<CountingText> newUpdatableText(const TextParams& params,
                                                                 Counter counter = {});
    /// Each line is a `newMultilineText`; the stack itself is at the origin.
    [[nodiscard]] std::shared_ptr<LineSpacedText> newLineSpacedText(const TextParams& params,
                                                                    double lineSpacing = 20);

    // Images and fills.

    /// Null, with a warning, for a style that has neither a sheet nor a size.
    [[nodiscard]] std::shared_ptr<engine::Image> newImage(const ImageStyle& style);
    /// Null for an empty source.
    [[nodiscard]] engine::NodePtr newImage(const ImageSource& source);
    /// The style's own size, or else its frame's untrimmed one.
    [[nodiscard]] std::optional<engine::Size> getImageSize(const ImageStyle& style);
    template <class State>
    [[nodiscard]] std::shared_ptr<StateImage<State>> newStateImage(const StateImageStyle<State>& style);
    [[nodiscard]] std::shared_ptr<TiledImage> newTiledImage(const TiledImageParams& params);
    [[nodiscard]] std::shared_ptr<TiledSprite> newTiledSprite(const TiledSpriteParams& params);
    [[nodiscard]] std::shared_ptr<engine::Rect> newTiledTexturedImage(const TexturedImageParams& params);
    [[nodiscard]] std::shared_ptr<engine::Rect> newGradient(const GradientParams& params = {});
    /// Covers the screen; a frame is left at the origin, and a file is placed at the screen's centre.
    /// Null when there is no such frame or file.
    [[nodiscard]] engine::NodePtr newBackgroundImage(const ImageSource& source);
    /// Null for a style that has neither an image nor a colour with a size.
    [[nodiscard]] engine::NodePtr newBackground(const BackgroundParams& params);

    // Frames.

    /// A group whose origin is the centre of the rectangle.
    [[nodiscard]] engine::GroupPtr newBorder(const BorderParams& params);
    [[nodiscard]] std::shared_ptr<Box> newBox(const BoxParams& params);
    [[nodiscard]] std::shared_ptr<Header> newHeader(const HeaderParams& params);
    [[nodiscard]] std::shared_ptr<Holder> newHolder(const HolderParams& params);

private:
    [[nodiscard]] TextPtr buildText(const TextParams& params, std::string_view builder);
    /// The parameters as this dialect reads them.
    [[nodiscard]] TextParams spoken(const TextParams& params, bool aligned) const;
    /// Puts a rectangle where this dialect makes it.
    void placeRectangle(engine::Node& rectangle) const;
    [[nodiscard]] static std::size_t frameIndexOf(const LoadedSheet& sheet, std::string_view name,
                                                  std::string_view builder);

    const CoreContext& core_;
    engine::Display& display_;
    ImageSheets& sheets_;
    QZI18n& i18n_;
    QZText& texts_;
    StyleDialect dialect_;
};

template <class State>
std::shared_ptr<StateImage<State>> QZStyle::newStateImage(const StateImageStyle<State>& style) {
    check(!style.states.empty(), "ERROR : QZStyle : newStateImage - missing states");
    const LoadedSheet sheet = sheets_.newImageSheet(style.sheet);
    typename StateImage<State>::Frames frames;
    for (const auto& [state, name] : style.states)
        frames.emplace_back(state, frameIndexOf(sheet, name, "newStateImage"));

    auto image = std::make_shared<StateImage<State>>(display_, sheet.imageSheet, std::move(frames));
    if (style.initialState) image->setImageState(*style.initialState);
    return image;
}

}  // namespace qz
