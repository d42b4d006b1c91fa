/*
 * Lays out one marker a page in a row and moves a further marker among them. The builder fills
 * markers_ in page order, and setIndex relies on that order to find the position to copy.
 */
#include "qzkivolibrary/ui/style/PageMarker.hpp"

#include <cstddef>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

// The test for less than 1 comes before the cast, which would turn a negative index into a huge
// one. Index 3 reads markers_[2].
void PageMarker::setIndex(int index) {
    if (index < 1 || static_cast<std::size_t>(index) > markers_.size()) return;
    currentMarker_->setPosition(markers_.at(static_cast<std::size_t>(index - 1))->position());
}

std::shared_ptr<PageMarker> newPageMarker(const UiContext& ui, const PageMarkerParams& params) {
    return builders::newPageMarker(ui.style.builders(), params);
}

namespace builders {

std::shared_ptr<PageMarker> newPageMarker(const StyleBuilders& with, const PageMarkerParams& params) {
    const ScreenDimensions& screen = with.core.screen;
    const PageMarkerStyle markerStyle =
        with.styles.getStyle(params.style, params.styleSheet, "newPageMarker");
    auto marker = std::make_shared<PageMarker>(with.display);
    // Page 0 sits at the origin; with an xOffset of 10, page 2 is at x = 20. A count of 0 leaves
    // only the current marker.
    for (int page = 0; page < params.pageNumber; ++page) {
        engine::NodePtr image = newImage(with, markerStyle.defaultImage);
        check(image != nullptr, "ERROR : QZStyle : newPageMarker - cant make the page marker");
        image->setPosition({page * params.xOffset, page * params.yOffset});
        marker->markers_.push_back(marker->insert(std::move(image)));
    }
    marker->currentMarker_ = newImage(with, markerStyle.overImage);
    check(marker->currentMarker_ != nullptr,
          "ERROR : QZStyle : newPageMarker - cant make the current page marker");
    // Inserted last to lie above the page markers; it keeps the position it was built with until
    // setIndex is called.
    marker->insert(*marker->currentMarker_);
    marker->setAnchor({0.5, 0.5});
    marker->setAnchorChildren(true);
    marker->setPosition({params.x.value_or(screen.centerX), params.y.value_or(screen.screenBottom)});
    return marker;
}

}  // namespace builders
}  // namespace qz
