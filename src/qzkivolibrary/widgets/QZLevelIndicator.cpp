/*
 * Shows a whole number as a run of markers, each holding an empty and a full image in the same
 * place and showing one of them. The constructor builds and places the markers once; after that,
 * setLevel only switches visibility.
 */
#include "qzkivolibrary/widgets/QZLevelIndicator.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

engine::NodePtr newMarkerImage(const UiContext& ui, const ImageSource& source) {
    auto image = ui.style.newImage(source);
    if (!image) fail("QZLevelIndicator : a level lacks its empty or its full image");
    return image;
}

}  // namespace

// Members are initialised in the order of their declaration, so the empty image is inserted first
// and the full one lies above it.
LevelMarker::LevelMarker(const UiContext& ui, const LevelIndicatorParams::Level& level)
    : Group(ui.engine.display),
      empty_(insert(newMarkerImage(ui, level.emptyImage))),
      full_(insert(newMarkerImage(ui, level.fullImage))) {
    empty_->setPosition({});
    full_->setPosition({});
}

void LevelMarker::setFull(bool isFull) {
    full_->setVisible(isFull);
    empty_->setVisible(!isFull);
}

QZLevelIndicator::QZLevelIndicator(const UiContext& ui, const LevelIndicatorParams& params)
    : Group(ui.engine.display) {
    const auto count = static_cast<double>(params.levels.size());
    // There is one gap fewer than there are markers: a width of 90 over 4 gives steps of 90 / 3 =
    // 30. The minimum of 1 avoids dividing by 0 for a single marker.
    const double spans = std::max(1.0, count - 1);
    const double stepX = params.offset.width ? *params.offset.width / spans : params.offset.x;
    const double stepY = params.offset.height ? *params.offset.height / spans : params.offset.y;
    for (const auto& level : params.levels) {
        const auto index = static_cast<double>(markers_.size());
        auto marker = insert(std::make_shared<LevelMarker>(ui, level));
        marker->setPosition({index * stepX, index * stepY});
        markers_.push_back(std::move(marker));
    }
    setLevel(params.initialLevel);
}

void QZLevelIndicator::setLevel(int level) {
    // Clamped while still signed, as a negative level cast to size_t would be huge. Level 2 of 3
    // fills indexes 0 and 1.
    const auto full = static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(markers_.size())));
    for (std::size_t index = 0; index < markers_.size(); ++index) markers_[index]->setFull(index < full);
}

}  // namespace qz
