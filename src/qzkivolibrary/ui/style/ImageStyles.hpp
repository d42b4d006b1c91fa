#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/display/Fill.hpp"
#include "engine/display/Sprite.hpp"
#include "qzkivolibrary/ui/i18n/LocalizationFormat.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace qz {

class StyleSheet;

/// A frame of a sheet, `ImageStyle{"icon_coin", kHudSheet}`, or else an image file with a size.
struct ImageStyle {
    std::string name;
    SheetPaths sheet;
    /// The size of an image file.
    std::optional<double> width;
    std::optional<double> height;
    engine::Color color;
    double rotation = 0;
    /// Takes the current locale's copy of the sheet when that has the frame.
    bool localize = false;
    /// Makes a trimmed frame report its packed size.
    bool useKivoMetatable = false;
};

/// An image, or a function that makes any display object in its place. Empty by default.
class ImageSource {
public:
    using Builder = std::function<engine::NodePtr()>;

    ImageSource() = default;
    ImageSource(ImageStyle style) : source_(std::move(style)) {}
    template <std::invocable Function>
    ImageSource(Function builder) : source_(Builder(std::move(builder))) {}

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(source_); }
    /// Each is null when the source is of the other kind.
    [[nodiscard]] const ImageStyle* style() const { return std::get_if<ImageStyle>(&source_); }
    [[nodiscard]] const Builder* builder() const { return std::get_if<Builder>(&source_); }

private:
    std::variant<std::monostate, ImageStyle, Builder> source_;
};

/// An image that shows one frame for each of its states. `State` is an enumeration, `bool`, or anything else
/// that can be compared.
template <class State>
struct StateImageStyle {
    std::vector<std::pair<State, std::string>> states;
    SheetPaths sheet;
    /// The first of the states when absent.
    std::optional<State> initialState;
};

/// How an image is repeated as separate tiles.
struct Tiling {
    /// The least number of tiles in a row, and of rows.
    int horizontalTiles = 0;
    int verticalTiles = 0;
    /// Keeps the tiles at their own size, overshooting the width and height, instead of squeezing them to
    /// fit.
    bool constrainScale = false;
    /// Added after each tile; negative to overlap them.
    double tileOffsetX = 0;
    double tileOffsetY = 0;
    /// Mirrors every second tile, or row.
    bool mirrorHorizontally = false;
    bool mirrorVertically = false;
};

struct TiledImageParams {
    ImageSource image;
    /// The least size to cover; 0 for none.
    double width = 0;
    double height = 0;
    Tiling tiling;
};

struct TiledSpriteParams {
    SheetPaths sheet;
    std::vector<engine::SpriteSequence> sequenceData;
    /// The first sequence when empty.
    std::string sequenceName;
    double width = 0;
    double height = 0;
    double tileOffsetX = 0;
    double tileOffsetY = 0;
};

/// How an image is repeated as the fill of one rectangle.
struct Texturing {
    /// The size of one repetition; the frame's own when absent.
    std::optional<double> tileWidth;
    std::optional<double> tileHeight;
    engine::Wrap xTextureWrapMode = engine::Wrap::Repeat;
    engine::Wrap yTextureWrapMode = engine::Wrap::Repeat;
};

struct TexturedImageParams {
    ImageStyle image;
    /// The frame's own when absent.
    std::optional<double> width;
    std::optional<double> height;
    Texturing texturing;
};

struct GradientStyle {
    static constexpr std::string_view kKind = "gradient";

    engine::Color initialColor = engine::kWhite;
    engine::Color finalColor = engine::kTransparent;
    engine::GradientFill::Direction orientation = engine::GradientFill::Direction::Up;
};

struct GradientParams {
    StyleRef<GradientStyle> style = GradientStyle{};
    /// The screen's when absent.
    std::optional<double> width;
    std::optional<double> height;
    const StyleSheet* styleSheet = nullptr;
};

/// Tiles, or else an image, or else a plain colour.
struct BackgroundStyle {
    static constexpr std::string_view kKind = "background";

    ImageSource image;
    std::optional<Tiling> tiled;
    /// Keeps an untiled image at its own size instead of covering the screen.
    bool constrainScale = false;
    std::optional<engine::Color> color;
    std::optional<double> width;
    std::optional<double> height;
};

struct BackgroundParams {
    StyleRef<BackgroundStyle> style = kFirstStyle;
    /// Each wins over the style's own.
    std::optional<double> width;
    std::optional<double> height;
    const StyleSheet* styleSheet = nullptr;
};

namespace formats {

inline const LocalizationFormat<ImageStyle> kImage{
    .sheet = &ImageStyle::sheet,
    .frameNames = [](const ImageStyle& image) { return std::vector{image.name}; }};

template <class State>
inline const LocalizationFormat<StateImageStyle<State>> kStateImage{
    .sheet = &StateImageStyle<State>::sheet, .frameNames = [](const StateImageStyle<State>& image) {
        std::vector<std::string> names;
        for (const auto& state : image.states) names.push_back(state.second);
        return names;
    }};

}  // namespace formats
}  // namespace qz
