#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "qzkivolibrary/ui/paging/WidgetScrollView.hpp"
#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace qz {

class StyleSheet;
struct StyleBuilders;
struct UiContext;
class WidgetLibrary;

/// A scroll view's own options. The window and the content's reach that it names are those of the builder's
/// parameters.
struct ScrollViewStyle {
    static constexpr std::string_view kKind = "scrollView";

    ScrollViewOptions options{};
};

struct ScrollViewParams {
    StyleRef<ScrollViewStyle> style = kFirstStyle;
    const StyleSheet* styleSheet = nullptr;
    /// The visible screen by default.
    std::optional<double> top{};
    std::optional<double> left{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<double> scrollWidth{};
    std::optional<double> scrollHeight{};
};

/// The widget library's scroll view, with the style's options.
[[nodiscard]] std::shared_ptr<WidgetScrollView> newScrollView(const UiContext& ui,
                                                              const ScrollViewParams& params);

namespace builders {
/// The scroll view of the `given` options, whose window and content's reach are those of the parameters, and
/// of the style's options as `with.dialect` reads them.
[[nodiscard]] std::shared_ptr<WidgetScrollView> newScrollView(const StyleBuilders& with,
                                                              WidgetLibrary& widgets,
                                                              const ScrollViewStyle& style,
                                                              ScrollViewOptions given);
}  // namespace builders

}  // namespace qz
