/*
 * Keeps the page marks and arrows in step with a pager by polling it: the shared base runs
 * update() once on start and again in each frame until it stops. Control goes the other way
 * through focusOnItem, which a touch on a mark or the release of an arrow calls. Neither handler
 * changes what is lit or shown; a later update() reads the focused index back from the pager and
 * does that.
 */
#include "taffyton/screens/shop/PagerControls.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/paging/LineSnapScroll.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"

namespace taffyton {
namespace {

constexpr double kMarkSpacing = 20;
constexpr double kArrowInset = 25;

}  // namespace

PagerControl::PagerControl(const qz::SkeletalContext& context, const Sounds& sounds,
                           qz::LineSnapScroll& pager)
    : Group(context.engine.display), GameObject(context), context_(context), sounds_(sounds), pager_(pager) {}

void PagerControl::onStart() {
    // The first update waits for the start because it is virtual: called from the base's
    // constructor it could not reach the subclass.
    update();
    keepUntilStop(context_.engine.onEnterFrame.listen([this](double) { update(); }));
}

void PagerControl::playClick() const {
    context_.audio.playSound(sounds_.menu.buttonGeneric);
}

PageMarker::PageMarker(const qz::SkeletalContext& context, const Sounds& sounds, qz::LineSnapScroll& pager,
                       int pageCount)
    : PagerControl(context, sounds, pager) {
    for (int page = 0; page < pageCount; ++page) {
        const auto mark =
            marks_.emplace_back(insert(context.style.newStateImage(shopStyles().image.pageMarker)));
        // Centres the row on the group's origin: three marks stand at -20, 0 and 20, four at -30,
        // -10, 10 and 30. Dividing by 2.0 rather than 2 keeps the half step that an even count
        // needs.
        mark->setX((page - (pageCount - 1) / 2.0) * kMarkSpacing);
        const auto focusPage = [this, page](const engine::TouchEvent& event) {
            // The click belongs to the first phase of a touch, while the focus is asked for on
            // each event that arrives.
            if (event.phase == engine::TouchPhase::Began) playClick();
            this->pager().focusOnItem(page);
            return true;
        };
        mark->onTouch.listen(focusPage).detach();
    }
}

void PageMarker::update() {
    // shownPage_ starts at -1, which matches no page, so the first update sets the marks; after
    // that they are touched again just when the focus has moved.
    if (pager().focusedIndex() == shownPage_) return;
    shownPage_ = pager().focusedIndex();
    for (int page = 0; const auto& mark : marks_) mark->setImageState(page++ == shownPage_);
}

Arrows::Arrows(const qz::SkeletalContext& context, const Sounds& sounds, qz::LineSnapScroll& pager,
               int pageCount)
    : PagerControl(context, sounds, pager),
      pageCount_(pageCount),
      left_(addArrow(context, -1)),
      right_(addArrow(context, 1)) {}

engine::NodePtr Arrows::addArrow(const qz::UiContext& ui, int direction) {
    const auto turnPage = [this, direction](qz::QZButton& button) {
        // This check bounds the sum below: update() hides the left arrow on page 0 and the right
        // one on the last page, where the index would become -1 or pageCount_.
        if (!button.button().isVisible()) return;
        playClick();
        pager().focusOnItem(pager().focusedIndex() + direction);
    };
    auto arrow = insert(qz::ButtonBasic::create(
        ui, {.contents = buttonBuilder(ui, shopStyles().button.arrow), .onRelease = turnPage}));
    // Measured from the middle of the screen: at a width of 480 the arrows stand at -215 and 215.
    arrow->setX(direction * (ui.screen.screenWidth / 2 - kArrowInset));
    arrow->setXScale(-direction);  // the picture points left
    return arrow;
}

void Arrows::update() {
    // While the position is dirty the arrows stay as they are, and a later frame catches up.
    if (pager().dirtyPosition()) return;
    left_->setVisible(pager().focusedIndex() > 0);
    right_->setVisible(pager().focusedIndex() < pageCount_ - 1);
}

}  // namespace taffyton
