/*
 * Builds a scroll view whose window and style may be left out by the caller. The first overload
 * has the context's resolver find the style and fills in the window from the visible screen. The
 * overload in `builders` then merges the style's options with the given ones and asks the widget
 * library for the view.
 */
#include "qzkivolibrary/ui/style/StyledScrollView.hpp"

#include <utility>

#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

std::shared_ptr<WidgetScrollView> newScrollView(const UiContext& ui, const ScrollViewParams& params) {
    const ScreenDimensions& screen = ui.screen;
    // Each side falls back by itself: with just `top` = 100 given, the height is still the full
    // `screenHeight`, not what remains below 100.
    return builders::newScrollView(ui.style.builders(), ui.widget,
                                   ui.style.getStyle(params.style, params.styleSheet, "newScrollView"),
                                   {.left = params.left.value_or(screen.screenLeft),
                                    .top = params.top.value_or(screen.screenTop),
                                    .width = params.width.value_or(screen.screenWidth),
                                    .height = params.height.value_or(screen.screenHeight),
                                    .scrollWidth = params.scrollWidth,
                                    .scrollHeight = params.scrollHeight});
}

namespace builders {

std::shared_ptr<WidgetScrollView> newScrollView(const StyleBuilders& with, WidgetLibrary& widgets,
                                                const ScrollViewStyle& style, ScrollViewOptions given) {
    ScrollViewOptions options = std::move(given);
    if (with.dialect.laterLists) {
        // Starts from the style's whole set and puts back the six values that belong to the
        // parameters, so every other option comes from the style.
        ScrollViewOptions styled = style.options;
        styled.top = options.top;
        styled.left = options.left;
        styled.width = options.width;
        styled.height = options.height;
        styled.scrollWidth = options.scrollWidth;
        styled.scrollHeight = options.scrollHeight;
        options = std::move(styled);
    } else {
        // Here the given options are the base and just these three are taken from the style;
        // whatever else it sets has no effect.
        options.hideBackground = style.options.hideBackground;
        options.maskFile = style.options.maskFile;
        options.bgColor = style.options.bgColor;
    }
    return widgets.newScrollView(std::move(options));
}

}  // namespace builders
}  // namespace qz
