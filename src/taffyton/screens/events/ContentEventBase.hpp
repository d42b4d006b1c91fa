#pragma once

#include <optional>
#include <string>

#include "qzkivolibrary/core/Signal.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/events/Speaker.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"

namespace taffyton {

/// A modal dialog in which a character speaks to the player. A dialog supplies what is in the balloon.
class ContentEventBase : public ContentBase {
public:
    [[nodiscard]] const GameContext& game() const { return game_; }

    /// What the close button and the back key do: finishes, then clears the event and runs `onQuit`.
    void quit();

protected:
    struct Dialog {
        std::string title;
        Character character = Character::Mayor;
        Mood mood = Mood::Idle;
        std::string screenName;  ///< held in analytics while the dialog is started
        Callback onCompleteEnterAnimation{};
        std::optional<qz::Signal<>> eventClearNotification{};
        Callback onQuit{};
        std::optional<AnalyticsEvent> openAnalytic{};
        std::optional<AnalyticsEvent> closeWithDismissAnalytic{};
    };

    /// The clear area of the balloon, around its origin.
    static constexpr engine::Size kBalloonSize{210, 150};

    ContentEventBase(qz::QZContentStack& stack, const GameContext& game, Dialog dialog);

    /// Both run when the dialog starts.
    virtual void buildBalloon(engine::Group& balloon) = 0;
    [[nodiscard]] virtual engine::NodePtr newCloseButton();

    virtual void onDialogStart() {}
    virtual void onDialogStop() {}

    /// Hangs the character's words from the top of the balloon.
    engine::NodePtr addSpeech(engine::Group& balloon, std::string words) const;

private:
    void onContentStart() final;
    void onContentStop() final;

    [[nodiscard]] engine::NodePtr buildBody();
    [[nodiscard]] qz::SkeletonConfig frameConfig();
    void send(const std::optional<AnalyticsEvent>& event) const;

    Dialog dialog_;
    const GameContext& game_;
};

}  // namespace taffyton
