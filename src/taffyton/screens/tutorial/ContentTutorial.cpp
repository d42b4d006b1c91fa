/*
 * Shows the how-to-play popup and turns its pages through a small state machine. The constructor
 * fills that machine from pageStates(); taps on the box and the two arrows feed it Next or Prev,
 * and entering a state calls enterPage(), which swaps the picture, updates the closing analytics
 * and hides an arrow at either end. buildBody() has to create the arrows before it resets the
 * machine, because enterPage() uses them.
 */
#include "taffyton/screens/tutorial/ContentTutorial.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kScreenName = "How to Play";
constexpr engine::Size kBoxSize{235, 250};
// Measured from the centre of the box with y growing downwards: -250 / 2 + 20 = -105, so 20 below
// the top edge.
constexpr double kTitleY = -kBoxSize.height / 2 + 20;
/// Each page is one picture, a little larger than drawn, just below the middle of the box.
constexpr engine::Vec2 kPicturePosition{0, 10};
constexpr double kPictureScale = 1.25;

qz::ImageStyle frame(std::string name) {
    return {std::move(name), qz::SheetPaths::in("assets/ContentTutorial/", "ContentTutorial")};
}

}  // namespace

// pageStates() runs while pages_ is still being constructed, so it must not read pages_; it just
// captures `this` for later. The analytic is set here so that there is one even before a page has
// been entered.
ContentTutorial::ContentTutorial(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads)
    : PopupBase(stack, kit, kBoxSize), pages_(pageStates(), this), ads_(ads) {
    setFinishAnalytic({"Extra Features", "How to Play", "Reached Page 01", 1});
}

// Page 3, for example, gets Next to 4 and Prev to 2. Page 1 has no Prev and page 6 no Next, so the
// table does not wrap round.
qz::StateMachine<int, ContentTutorial::PageInput>::Definition ContentTutorial::pageStates() {
    qz::StateMachine<int, PageInput>::Definition definition{.initialState = 1};
    for (int page = 1; page <= kPageCount; ++page) {
        auto& state = definition.states[page];
        state.onEnter = [this, page] { enterPage(page); };
        if (page < kPageCount) state.transitionTable.push_back({PageInput::Next, page + 1});
        if (page > 1) state.transitionTable.push_back({PageInput::Prev, page - 1});
    }
    return definition;
}

void ContentTutorial::buildBody(engine::Group& boxGroup) {
    boxGroup_ = engine::weakFrom(boxGroup);
    // The listener answers true to each phase but turns the page on Ended alone, so one tap moves
    // one page.
    boxTouch_ = boxGroup.onTouch.listen([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Ended) pages_.transitionWithInput(PageInput::Next);
        return true;
    });

    // 235 / 2 + 25 = 142.5, which puts the centres of the arrows 25 outside the box.
    const double arrowX = kBoxSize.width / 2 + 25;
    leftArrow_ =
        boxGroup.insert(newPopupButton(*this, {.image = frame("bt_arrow_notpressed"), .action = [this] {
                                                   pages_.transitionWithInput(PageInput::Prev);
                                               }}));
    leftArrow_->setX(-arrowX);
    rightArrow_ =
        boxGroup.insert(newPopupButton(*this, {.image = frame("bt_arrow_notpressed"), .action = [this] {
                                                   pages_.transitionWithInput(PageInput::Next);
                                               }}));
    rightArrow_->setX(arrowX);
    rightArrow_->setXScale(-1);

    boxGroup.insert(context().style.newImage(frame("box_titlebar")))->setY(kTitleY);
    boxGroup.insert(context().style.newText(
        {.label = "How to play", .style = qz::TextStyle{kPlainFont, 18, colors::kBlack}, .y = kTitleY}));
    // Must follow the creation of both arrows, since enterPage() dereferences them to set their
    // alpha.
    pages_.resetState();

    boxGroup
        .insert(newPopupButton(*this, {.image = frame("bt_close_notpressed"),
                                       .sound = sounds().menu.buttonClose,
                                       .action = [this] { dismiss(); }}))
        ->setPosition({kBoxSize.width / 2 - 15, kTitleY});
}

void ContentTutorial::enterPage(int page) {
    // Null for the first page, when there is no picture to take away.
    if (shownPage_) shownPage_->removeSelf();
    const auto picture = context().style.newImage(frame(fmt::format("tutorial{}", page)));
    picture->setPosition(kPicturePosition);
    picture->setScale(kPictureScale);
    if (const auto box = boxGroup_.lock()) shownPage_ = box->insert(picture);

    // Leafing back does not lower the result: pages 1, 2, 3, 2 still report "Reached Page 03" with
    // the value 3.
    maxPageIndex_ = std::max(maxPageIndex_, page);
    setFinishAnalytic(
        {"Extra Features", "How to Play", fmt::format("Reached Page {:02}", maxPageIndex_), maxPageIndex_});
    leftArrow_->setAlpha(page == 1 ? 0 : 1);
    rightArrow_->setAlpha(page == kPageCount ? 0 : 1);
}

void ContentTutorial::onContentStart() {
    kit().screenNames.pushScreenName(kScreenName);
}

void ContentTutorial::onContentStop() {
    // The box stops listening before the interstitial is asked for, so a late tap turns no page.
    boxTouch_ = {};
    ads_.showInterstitialIfNoCredits("TutorialScreen");
    kit().screenNames.popScreenName(kScreenName);
}

}  // namespace taffyton
