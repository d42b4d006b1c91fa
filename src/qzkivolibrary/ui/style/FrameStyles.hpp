#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/ui/style/TextStyles.hpp"

namespace qz {

/// Stretches a border piece's image to the piece's length.
struct Scaling {};

/// An edge or a corner of a border; not drawn without an image.
///
///     .topBorder = {.image = ImageStyle{"box_border_top", kTiles}, .fill = Tiling{}, .insetLeft = 65,
///     .insetRight = 65}
struct BorderPiece {
    ImageSource image;
    /// How the image covers the piece's length; by default it keeps its own size.
    std::variant<std::monostate, Scaling, Tiling, Texturing> fill;
    /// Distances from the border's sides. An edge heeds only the two along it.
    double insetLeft = 0;
    double insetTop = 0;
    double insetRight = 0;
    double insetBottom = 0;
    /// An edge without a length of its own takes what its insets leave.
    std::optional<double> width;
    std::optional<double> height;
    /// -1 mirrors the piece.
    double xScale = 1;
    double yScale = 1;
};

struct BorderStyle {
    static constexpr std::string_view kKind = "border";

    BorderPiece topBorder;
    BorderPiece bottomBorder;
    BorderPiece leftBorder;
    BorderPiece rightBorder;
    BorderPiece topLeftCorner;
    BorderPiece topRightCorner;
    BorderPiece bottomRightCorner;
    BorderPiece bottomLeftCorner;
};

struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// A border over a background. Ids in it are those of the default stylesheet.
struct BoxStyle {
    static constexpr std::string_view kKind = "box";

    /// A plain background, for a box that has no `background`.
    std::optional<engine::Color> color;
    StyleRef<BackgroundStyle> background;
    /// How far the background stays inside the box.
    Insets inset;
    StyleRef<BorderStyle> border;
};

/// The rectangle of a border or a box. Whatever is absent is the screen's: its centre, its size.
template <class Style>
struct FrameParams {
    StyleRef<Style> style = kFirstStyle;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    const StyleSheet* styleSheet = nullptr;
};

using BorderParams = FrameParams<BorderStyle>;
using BoxParams = FrameParams<BoxStyle>;

/// The label of a header or a holder. Ids in it are those of the default stylesheet.
struct CaptionStyle {
    StyleRef<TextStyle> text = kFirstStyle;
    /// From the centre of the background.
    double xOffset = 0;
    double yOffset = 0;
    double textWidth = 0;
    double textHeight = 0;
    TextAlign align = TextAlign::Left;
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::optional<ReferencePoint> referencePoint;
    StyleRef<TextStyle> shadowText;
    std::vector<engine::Vec2> shadowOffset;
};

struct HeaderStyle {
    static constexpr std::string_view kKind = "header";

    ImageSource image;
    std::optional<Tiling> tiled;
    /// The size of a tiled background.
    double width = 0;
    double height = 0;
    CaptionStyle title;
};

struct HeaderParams {
    std::string label;
    StyleRef<HeaderStyle> style = HeaderStyle{};
    /// The middle of the screen's top edge when absent.
    std::optional<double> x;
    std::optional<double> y;
    /// Each wins over the style's own.
    std::optional<double> width;
    std::optional<double> height;
    const StyleSheet* styleSheet = nullptr;
};

struct HolderStyle {
    static constexpr std::string_view kKind = "holder";

    ImageSource image;
    CaptionStyle label;
};

struct HolderParams {
    std::string label;
    StyleRef<HolderStyle> style = kFirstStyle;
    /// The screen's top-right corner when absent.
    std::optional<double> x;
    std::optional<double> y;
    const StyleSheet* styleSheet = nullptr;
};

}  // namespace qz
