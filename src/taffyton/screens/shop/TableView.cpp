/*
 * Cuts a list of items into screen-wide pages and hands the pager one builder for each, so cells
 * are made when a page is built and not up front. Each page starts and stops its own cells. With
 * two pages or more, marks and arrows are laid over the pager and work on its controller.
 */
#include "taffyton/screens/shop/TableView.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/shop/PagerControls.hpp"
#include "taffyton/screens/shop/ShopCell.hpp"

namespace taffyton {
namespace {

constexpr double kPageHeight = 200;

/// Holds a page's cells, which start and stop with it.
class TableViewPage final : public engine::Group, public qz::GameObject {
public:
    explicit TableViewPage(const qz::CoreContext& core) : Group(core.engine.display), GameObject(core) {}

    template <qz::Startable Cell>
    void addCell(const std::shared_ptr<Cell>& cell, double x) {
        // Both calls are needed: the first displays the cell, the second makes it start and stop
        // with the page.
        insert(cell)->setX(x);
        gameObject_insert(*cell);
    }
};

}  // namespace

TableView::TableView(const qz::SkeletalContext& context, const Sounds& sounds, Params params)
    : Group(context.engine.display), GameObject(context), context_(context), params_(std::move(params)) {
    const double width = context.screen.screenWidth;
    const auto playSwipe = [&context, &sounds] { context.audio.playSound(sounds.menu.swipe); };
    scrollPages_ = insert(Pager::create(
        context, {.modelConfig = {.maxLimitedSize = kPageHeight, .maxScrollableSize = width},
                  .controllerConfig = {
                      .scrollSize = width, .focusedIndex = params_.initialFocus, .snapSound = playSwipe}}));
    // Goes in ahead of the marks and arrows, which need a pager that has started before them.
    gameObject_insert(*scrollPages_);

    // The two extra units keep the next page out of view, and so unbuilt, while the table is at rest.
    const engine::Vec2 pageSize{width + 2, kPageHeight};
    // Ten items at four a page give builders for items 0, 4 and 8. No items give no pages, and
    // itemsPerPage must be above 0 or the loop would not advance.
    for (std::size_t first = 0; first < params_.itemCount; first += params_.itemsPerPage) {
        // The builder calls back into this table, and buildPage reads scrollPages_, which is why
        // that is set before any builder is added.
        scrollPages_->model().insertBuilder(std::make_shared<qz::PageBuilder>(
            pageSize, [this, first](qz::PageBuilder&) { return buildPage(first); }));
    }

    const auto pageCount = static_cast<int>(scrollPages_->model().builders().size());
    // A table with one page, or none, has nowhere to turn to and gets neither marks nor arrows.
    if (pageCount < 2) return;
    const auto marker = add<PageMarker>(context, sounds, scrollPages_->controller(), pageCount);
    // Both controls lay themselves out around their own middle, while the table's origin is its
    // top left corner, hence the half width.
    marker->setPosition({width / 2, kPageHeight + 10});
    gameObject_insert(*marker);
    const auto arrows = add<Arrows>(context, sounds, scrollPages_->controller(), pageCount);
    arrows->setPosition({width / 2, kPageHeight / 2});
    gameObject_insert(*arrows);
}

TableView::Params TableView::paramsInView() const {
    // The copy keeps the items and the builder, and just the focus is replaced, so an opening
    // request for the last page turns into the page now in view.
    Params params = params_;
    params.initialFocus = scrollPages_->controller().focusedIndex();
    return params;
}

qz::Built<engine::Node> TableView::buildPage(std::size_t firstItem) const {
    const auto slots = static_cast<double>(params_.itemsPerPage);
    // At a width of 480 with four slots, each is 480 / 4 - 20 = 100 wide.
    const double slotWidth = context_.screen.screenWidth / slots - 20;
    // Cuts the last page short: with ten items, the page from item 8 ends at 10 and not at 12.
    const std::size_t end = std::min(firstItem + params_.itemsPerPage, params_.itemCount);

    auto page = std::make_shared<TableViewPage>(context_);
    for (std::size_t item = firstItem; item < end; ++item) {
        // Counted from the middle of a full page: four slots of 100 put cells at -150, -50, 50 and
        // 150. A page with two items uses the same slots, so its cells stand at -150 and -50
        // instead of being centred.
        const double slotsFromMiddle = static_cast<double>(item - firstItem) - (slots - 1) / 2;
        page->addCell(params_.builder(item, scrollPages_->controller()), slotsFromMiddle * slotWidth);
    }
    return page;
}

}  // namespace taffyton
