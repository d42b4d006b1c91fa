/*
 * Declares the functions that make styled display objects, and the bundle of services they share.
 * A caller fills one `StyleBuilders` and passes it to each build; the builders resolve the style
 * through it, fetch sheets and texts from it, and call one another with the same bundle, so that
 * nested parts follow the same dialect. Most of the definitions are split between two source
 * files, one for text and pictures and one for frames. Only `newStateImage` is defined here,
 * because it is a template over the state type.
 */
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

// Declarations are enough, as the bundle holds only references to these; code that uses their
// members must include their headers.
struct CoreContext;
class QZI18n;
class QZText;

/// What the style builders draw on: the few services they use, where their styles come from, and the
/// generation of builders they speak for. A style factory is one of these and a way to call the builders.
struct StyleBuilders {
    // These are references, so their owner must outlive the bundle and its copies, among them the
    // one that `newLineSpacedText` stores in its maker. Having references also means that a bundle
    // can be copied but not assigned to.
    const CoreContext& core;
    engine::Display& display;
    ImageSheets& sheets;
    QZI18n& i18n;
    QZText& texts;
    const StyleResolver& styles;
    // Held by value, so a copied bundle keeps its dialect whatever happens to the first one.
    StyleDialect dialect;
};

/// The builders themselves. Each reads its parameters as `with.dialect` has them; see `QZStyle` for what
/// each one makes.
namespace builders {

[[nodiscard]] TextPtr newText(const StyleBuilders& with, const TextParams& params);
[[nodiscard]] TextPtr newMultilineText(const StyleBuilders& with, const TextParams& params);
[[nodiscard]] TextPtr newAlignedText(const StyleBuilders& with, const TextParams& params);
[[nodiscard]] std::shared_ptr<CountingText> newUpdatableText(const StyleBuilders& with,
                                                             const TextParams& params, Counter counter);
[[nodiscard]] std::shared_ptr<LineSpacedText> newLineSpacedText(const StyleBuilders& with,
                                                                const TextParams& params, double lineSpacing);

// Null when the style has neither a sheet nor both a width and a height; throws when it has one of
// these but the image cannot be found.
[[nodiscard]] std::shared_ptr<engine::Image> newImage(const StyleBuilders& with, const ImageStyle& style);
// Also takes a function that makes the node, so the result is a plain node and may be null.
[[nodiscard]] engine::NodePtr newImage(const StyleBuilders& with, const ImageSource& source);
[[nodiscard]] std::optional<engine::Size> getImageSize(const StyleBuilders& with, const ImageStyle& style);
template <class State>
[[nodiscard]] std::shared_ptr<StateImage<State>> newStateImage(const StyleBuilders& with,
                                                               const StateImageStyle<State>& style);
[[nodiscard]] std::shared_ptr<TiledImage> newTiledImage(const StyleBuilders& with,
                                                        const TiledImageParams& params);
[[nodiscard]] std::shared_ptr<TiledSprite> newTiledSprite(const StyleBuilders& with,
                                                          const TiledSpriteParams& params);
[[nodiscard]] std::shared_ptr<engine::Rect> newTiledTexturedImage(const StyleBuilders& with,
                                                                  const TexturedImageParams& params);
[[nodiscard]] std::shared_ptr<engine::Rect> newGradient(const StyleBuilders& with,
                                                        const GradientParams& params);
[[nodiscard]] engine::NodePtr newBackgroundImage(const StyleBuilders& with, const ImageSource& source);
// Null when the style resolves to nothing that can be drawn, such as a colour without a full size.
[[nodiscard]] engine::NodePtr newBackground(const StyleBuilders& with, const BackgroundParams& params);

[[nodiscard]] engine::GroupPtr newBorder(const StyleBuilders& with, const BorderParams& params);
[[nodiscard]] std::shared_ptr<Box> newBox(const StyleBuilders& with, const BoxParams& params);
[[nodiscard]] std::shared_ptr<Header> newHeader(const StyleBuilders& with, const HeaderParams& params);
[[nodiscard]] std::shared_ptr<Holder> newHolder(const StyleBuilders& with, const HolderParams& params);

/// The frame's index in the sheet; throws, naming the `builder`, for a frame that the sheet lacks.
[[nodiscard]] std::size_t frameIndexOf(const LoadedSheet& sheet, std::string_view name,
                                       std::string_view builder);

template <class State>
std::shared_ptr<StateImage<State>> newStateImage(const StyleBuilders& with,
                                                 const StateImageStyle<State>& style) {
    // Tested before the sheet is loaded, so an empty style fails without that work.
    check(!style.states.empty(), "ERROR : QZStyle : newStateImage - missing states");
    const LoadedSheet sheet = with.sheets.newImageSheet(style.sheet);
    typename StateImage<State>::Frames frames;
    // Names become frame indices once, here, in the order of `style.states`: states A and B named
    // "up" and "down", at frames 4 and 7, give (A, 4) and (B, 7). The first name that the sheet
    // lacks ends the build with a failure.
    for (const auto& [state, name] : style.states)
        frames.emplace_back(state, frameIndexOf(sheet, name, "newStateImage"));

    auto image = std::make_shared<StateImage<State>>(with.display, sheet.imageSheet, std::move(frames));
    // Without an initial state, the image stays as its constructor left it.
    if (style.initialState) image->setImageState(*style.initialState);
    return image;
}

}  // namespace builders
}  // namespace qz
