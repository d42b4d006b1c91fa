#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/widgets/QZScrollList.hpp"

namespace qz {

class StyleSheet;
struct StyleBuilders;
struct UiContext;

/// A styled list of `QZScrollList`.
struct TableViewStyle {
    static constexpr std::string_view kKind = "tableView";

    /// Nothing is built without one.
    std::optional<QZScrollList::Orientation> orientation{};
    std::string mask{};  ///< the file of a mask that clips the list
    /// Where the mask lies, in place of the list's focus point.
    std::optional<double> maskX{};
    std::optional<double> maskY{};
    /// The gap before each item.
    double xOffset = 0;
    double yOffset = 0;
    /// Scrolls freely with inertia, in place of snapping to a focused item.
    bool disableFocus = false;
    /// Limits of free scrolling, in content coordinates; those of the parameters win.
    std::optional<double> leftBorder{};
    std::optional<double> rightBorder{};
    std::optional<double> topBorder{};
    std::optional<double> bottomBorder{};
    double headerPreviousOffSet = 0;
    double headerNextOffSet = 0;
};

struct TableViewListParams {
    StyleRef<TableViewStyle> style = kFirstStyle;
    /// Where a style id is looked up, in place of the default stylesheet.
    const StyleSheet* styleSheet = nullptr;
    /// The items, their sections and the borders. The style's mask and gaps replace the list's own, and its
    /// borders fill those that are not set.
    ScrollListParams list{};
    /// The focus point; the screen's centre by default.
    std::optional<double> x{};
    std::optional<double> y{};
};

/// A list laid out by a style of the kind "tableView"; null when the style has no orientation. Throws as the
/// list does without items or an item callback.
[[nodiscard]] std::shared_ptr<QZScrollList> newTableView(const UiContext& ui, TableViewListParams params);

namespace builders {
/// The list of `style`, as `with.dialect` reads it, over the `list` of the parameters, whose focus point is
/// set. Null when the style has no orientation.
[[nodiscard]] std::shared_ptr<QZScrollList> newTableView(const StyleBuilders& with,
                                                         const TableViewStyle& style, ScrollListParams list);
}  // namespace builders

}  // namespace qz
