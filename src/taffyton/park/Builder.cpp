/*
 * Keeps the pages as a list searched by layer. It holds recipes and weak handles, so `page`
 * answers null once a built page is gone.
 */
#include "taffyton/park/Builder.hpp"

#include <algorithm>
#include <utility>

namespace taffyton {

Builder::Builder(BuilderConfig config) : config_(std::move(config)) {}

void Builder::addPage(Layer layer, PageBuilder build) {
    pages_.push_back({layer, std::move(build)});
}

void Builder::movePage(Layer from, Layer to) {
    const auto found = std::ranges::find(pages_, from, &Page::layer);
    // A layer without a page is left alone, not treated as an error.
    if (found != pages_.end()) found->layer = to;
}

engine::NodePtr Builder::page(Layer layer) const {
    const auto found = std::ranges::find(pages_, layer, &Page::layer);
    return found == pages_.end() ? nullptr : found->node.lock().node();
}

}  // namespace taffyton
