#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/core/StateMachine.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "taffyton/screens/bases/PopupBase.hpp"

namespace qz {
class QZAds;
class QZAnalytics;
}  // namespace qz

namespace taffyton {

/// "How to play": six pictures of the basics, leafed through with the arrows or by tapping the box. When it
/// closes it tells analytics the furthest page reached.
class ContentTutorial final : public PopupBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentTutorial.ContentTutorial";
    static constexpr int kPageCount = 6;

    /// `screenNames` holds the screen's name while it is started; `ads` may show an interstitial as it stops.
    ContentTutorial(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads);

    /// From 1.
    [[nodiscard]] int page() const { return pages_.state(); }

private:
    enum class PageInput { Next, Prev };

    void buildBody(engine::Group& boxGroup) override;
    void onContentStart() override;
    void onContentStop() override;

    [[nodiscard]] qz::StateMachine<int, PageInput>::Definition pageStates();
    void enterPage(int page);

    int maxPageIndex_ = 1;
    qz::StateMachine<int, PageInput> pages_;
    std::weak_ptr<engine::Group> boxGroup_;
    engine::NodePtr shownPage_;
    std::shared_ptr<qz::ButtonBasic> leftArrow_;
    std::shared_ptr<qz::ButtonBasic> rightArrow_;
    engine::Handle boxTouch_;
    qz::QZAds& ads_;
};

}  // namespace taffyton
