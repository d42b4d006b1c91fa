#include "qzkivolibrary/ui/style/StyledScrollView.hpp"

#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

std::shared_ptr<WidgetScrollView> newScrollView(const UiContext& ui, const ScrollViewParams& params) {
    const ScreenDimensions& screen = ui.screen;
    ScrollViewOptions options = ui.style.getStyle(params.style, params.styleSheet, "newScrollView").options;
    options.top = params.top.value_or(screen.screenTop);
    options.left = params.left.value_or(screen.screenLeft);
    options.width = params.width.value_or(screen.screenWidth);
    options.height = params.height.value_or(screen.screenHeight);
    options.scrollWidth = params.scrollWidth;
    options.scrollHeight = params.scrollHeight;
    return ui.widget.newScrollView(std::move(options));
}

}  // namespace qz
