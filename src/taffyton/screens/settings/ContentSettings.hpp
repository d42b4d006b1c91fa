#pragma once

#include <functional>
#include <string_view>

#include "taffyton/common/GameContext.hpp"
#include "taffyton/screens/bases/PopupBase.hpp"

namespace taffyton {

/// The options: switches for music, effects and reminders, the way to rate the game, and the legal links.
class ContentSettings final : public PopupBase {
public:
    [[nodiscard]] const GameContext& game() const { return game_; }

    static constexpr std::string_view kPath = "Screens.ContentSettings.ContentSettings";

    ContentSettings(qz::QZContentStack& stack, const GameContext& game);

private:
    void buildBody(engine::Group& boxGroup) override;
    void onContentStart() override;
    void onContentStop() override;

    [[nodiscard]] engine::NodePtr newSwitch(const char* icon, bool on,
                                            std::function<void(bool on)> onFlip) const;
    void switchMusic(bool on) const;
    void switchEffects(bool on) const;
    void switchNotifications(bool on) const;
    void rate() const;
    const GameContext& game_;
};

}  // namespace taffyton
