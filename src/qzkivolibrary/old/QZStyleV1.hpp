#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/kits/QZParallax.hpp"
#include "qzkivolibrary/old/LevelBarV1.hpp"
#include "qzkivolibrary/old/StyleControlsV1.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
class QZScrollList;
class WidgetButton;
struct UiContext;
}  // namespace qz

namespace qz::old::v1 {

struct GradientParams {
    StyleRef<GradientStyle> style = kFirstStyle;
    /// The screen's when absent.
    std::optional<double> width;
    std::optional<double> height;
    const StyleSheet* styleSheet = nullptr;
};

/// The first style factory: the library's builders as they first were. It keeps a default stylesheet of its
/// own, which, until one is configured, is the library's style configuration as it is when first needed. It
/// needs a stylesheet with styles of each kind that it builds, even for a style given whole. It has no
/// localisation, anchors, rotation, mirrored tiles, textured pieces, piece scales or line-spaced texts, and
/// aligns only a plain `newText`.
class QZStyle final : private qz::QZStyle {
public:
    /// `configPath` names the style configuration's module.
    QZStyle(const UiContext& ui, std::string configPath);

    using qz::QZStyle::configureDefaultStyleSheet;
    using qz::QZStyle::defaultStyleSheet;
    using qz::QZStyle::getStyleSheet;

    using qz::QZStyle::newAlignedText;
    using qz::QZStyle::newMultilineText;
    using qz::QZStyle::newText;
    using qz::QZStyle::newUpdatableText;

    using qz::QZStyle::getImageSize;
    using qz::QZStyle::newBackground;
    using qz::QZStyle::newBackgroundImage;
    using qz::QZStyle::newImage;
    using qz::QZStyle::newStateImage;
    using qz::QZStyle::newTiledImage;
    using qz::QZStyle::newTiledSprite;
    /// Style 1 when none is given.
    [[nodiscard]] std::shared_ptr<engine::Rect> newGradient(const GradientParams& params = {});

    using qz::QZStyle::newBorder;
    using qz::QZStyle::newBox;
    using qz::QZStyle::newHeader;
    using qz::QZStyle::newHolder;
    [[nodiscard]] std::shared_ptr<LevelBar> newLevelBar(const LevelBarParams& params);

    /// A frame that the sheet lacks gives no index, and is no error.
    [[nodiscard]] ButtonOptions getButtonParamsForStyle(const StyleRef<ButtonStyle>& style,
                                                        const StyleSheet* styleSheet = nullptr) const;
    /// A button centred on its position, in no group yet.
    [[nodiscard]] std::shared_ptr<WidgetButton> newButton(const ButtonParams& params);
    [[nodiscard]] std::shared_ptr<QZStateButton> newStateButton(const StateButtonParams& params);
    /// Null for an orientation that is neither "horizontal" nor "vertical".
    [[nodiscard]] std::shared_ptr<QZScrollList> newTableView(const TableViewParams& params);
    [[nodiscard]] std::shared_ptr<PageMarker> newPageMarker(const PageMarkerParams& params);
    /// Throws for a mask file that cannot be loaded.
    [[nodiscard]] std::shared_ptr<WidgetScrollView> newScrollView(const ScrollViewParams& params);
    [[nodiscard]] std::shared_ptr<QZParallax> newParallax(const NewParallaxParams& params = {});
    /// A cell is any struct whose `kKind` is "cell"; the style is handed back as it is.
    template <class Cell>
    [[nodiscard]] Cell getCellStyle(const StyleRef<Cell>& style,
                                    const StyleSheet* styleSheet = nullptr) const {
        static_assert(Cell::kKind == std::string_view("cell"));
        return getStyle(style, styleSheet, "getCellStyle");
    }

private:
    [[nodiscard]] WidgetButtonOptions widgetOptions(const ButtonParams& params) const;

    const UiContext& ui_;
};

}  // namespace qz::old::v1
