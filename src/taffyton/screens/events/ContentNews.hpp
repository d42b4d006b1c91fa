#pragma once

#include <string_view>

#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace taffyton {

struct GameContext;

/// The Mayor's news. Closing it, in any way, tells the news manager which record it showed. The closing news
/// offers to build the next park.
class ContentNews final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentEvents.ContentNews";

    ContentNews(qz::QZContentStack& stack, const GameContext& game, NewsRecord record);

private:
    void buildBalloon(engine::Group& balloon) override;
    void onDialogStart() override;
    void onDialogStop() override;

    const GameContext& game_;
    NewsRecord record_;
};

}  // namespace taffyton
