#pragma once

#include <string_view>

#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace qz {
class QZInteractionManager;
}  // namespace qz

namespace taffyton {

class Navigator;

/// The Mayor's news. Closing it, in any way, tells the news manager which record it showed. The closing news
/// offers to build the next park.
class ContentNews final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentEvents.ContentNews";

    /// `interactions` hear that the news has gone; `navigator` shows what the closing news offers.
    ContentNews(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZInteractionManager& interactions,
                Navigator& navigator, NewsRecord record);

private:
    void buildBalloon(engine::Group& balloon) override;
    void onDialogStart() override;
    void onDialogStop() override;

    qz::QZInteractionManager& interactions_;
    Navigator& navigator_;
    NewsRecord record_;
};

}  // namespace taffyton
