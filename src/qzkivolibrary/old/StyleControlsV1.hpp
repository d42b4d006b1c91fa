#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/buttons/ButtonPair.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButtonOptions.hpp"
#include "qzkivolibrary/ui/sheets/ReferencePoint.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/PageMarker.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/ui/style/StyledScrollView.hpp"
#include "qzkivolibrary/widgets/QZStateButton.hpp"

namespace qz {
class StyleSheet;
}

namespace qz::old::v1 {

/// A button of two frames of a sheet, or else a coloured rectangle of its own size.
struct ButtonStyle {
    static constexpr std::string_view kKind = "buttons";

    SheetPaths sheet{};
    std::string defaultImage{};
    std::string overImage{};
    std::optional<engine::Color> defaultColor{};
    std::optional<engine::Color> overColor{};
    std::optional<engine::Color> strokeColor{};
    /// A button with a sheet has the size of its default frame instead.
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<std::string> font{};
    std::optional<double> fontSize{};
    std::optional<ButtonPair<engine::Color>> labelColor{};
    /// The point of the label that its position names; the label stays where it is.
    std::optional<ReferencePoint> labelReferencePoint{};
    double xOffset = 0;
    double yOffset = 0;
    bool emboss = false;
};

/// What a style hands the button, under the names that the first button had.
struct ButtonOptions {
    engine::ImageSheetPtr sheet{};
    std::optional<engine::Color> defaultColor{};
    std::optional<engine::Color> overColor{};
    std::optional<engine::Color> strokeColor{};
    /// Absent for a frame that the sheet lacks.
    std::optional<std::size_t> defaultIndex{};
    std::optional<std::size_t> overIndex{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> fontSize{};
    std::optional<std::string> font{};
    std::optional<ButtonPair<engine::Color>> labelColor{};
    std::optional<ReferencePoint> labelReferencePoint{};
    double xOffset = 0;
    double yOffset = 0;
    bool emboss = false;
};

struct ButtonCallbacks {
    Callback<const WidgetButtonEvent&> onPress{};
    Callback<const WidgetButtonEvent&> onRelease{};
    /// A touch let go, or cancelled, away from the button. Heard only without `onEvent`.
    Callback<const WidgetButtonEvent&> onReleaseOutside{};
    Callback<const WidgetButtonEvent&> onDrag{};
    Callback<const WidgetButtonEvent&> onEvent{};
};

struct ButtonParams {
    std::string id = "bt";
    StyleRef<ButtonStyle> style = kFirstStyle;
    const StyleSheet* styleSheet = nullptr;
    std::string label{};
    std::optional<double> labelWidth{};
    std::optional<double> labelHeight{};
    ButtonCallbacks callbacks{};
    /// The screen's centre when absent.
    std::optional<double> x{};
    std::optional<double> y{};
};

struct StateButtonParams {
    struct State {
        /// Its position is not read, nor its `onReleaseOutside`.
        ButtonParams button{};
        std::optional<QZStateButton::StateName> state{};
    };
    std::vector<State> states{};
    QZStateButton::IndexOrState initialState = 0;
    double x = 0;
    double y = 0;
};

struct TableViewStyle {
    static constexpr std::string_view kKind = "tableView";

    /// "horizontal" or "vertical"; anything else makes no table view.
    std::string orientation{};
    /// The file of the mask that clips the list, and where it lies.
    std::string mask{};
    std::optional<double> maskX{};
    std::optional<double> maskY{};
    /// Between items.
    double xOffset = 0;
    double yOffset = 0;
    /// How far the list scrolls.
    std::optional<double> leftBorder{};
    std::optional<double> rightBorder{};
    std::optional<double> topBorder{};
    std::optional<double> bottomBorder{};
};

struct TableViewParams {
    StyleRef<TableViewStyle> style = kFirstStyle;
    const StyleSheet* styleSheet = nullptr;
    int numItems = 0;
    std::function<engine::NodePtr(int index, int section)> itemCallback{};
    int initialFocus = 1;
    bool disableFocus = false;
    bool disableLazy = false;
    /// The screen's centre when absent.
    std::optional<double> x{};
    std::optional<double> y{};
};

/// Every option of the widget's but three comes from the parameters: the style gives only whether the
/// background is hidden, the mask file and the background's colour.
struct ScrollViewParams {
    StyleRef<qz::ScrollViewStyle> style = kFirstStyle;
    const StyleSheet* styleSheet = nullptr;
    /// The visible screen by default.
    std::optional<double> top{};
    std::optional<double> left{};
    std::optional<double> width{};
    std::optional<double> height{};
    ScrollViewOptions options{};
};

/// The page marker is the current one.
using PageMarkerStyle = qz::PageMarkerStyle;
using PageMarkerParams = qz::PageMarkerParams;
using PageMarker = qz::PageMarker;

}  // namespace qz::old::v1
