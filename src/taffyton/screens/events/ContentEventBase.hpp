#pragma once

#include <optional>
#include <string>

#include "qzkivolibrary/core/Signal.hpp"
#include "taffyton/events/Speaker.hpp"
#include "taffyton/screens/bases/ContentBase.hpp"

namespace qz {
class QZAnalytics;
}  // namespace qz

namespace taffyton {

/// A modal dialog in which a character speaks to the player. A dialog supplies what is in the balloon.
class ContentEventBase : public ContentBase {
public:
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

    /// The kit's screen names hold the dialog's screen name while it is started.
    ContentEventBase(qz::QZContentStack& stack, const ScreenKit& kit, Dialog dialog);

    /// Both run when the dialog starts.
    virtual void buildBalloon(engine::Group& balloon) = 0;
    [[nodiscard]] virtual engine::NodePtr newCloseButton();

    virtual void onDialogStart() {}
    virtual void onDialogStop() {}

    /// Where the dialog's screen name is held; a dialog that follows keeps its own there.

    /// Hangs the character's words from the top of the balloon.
    engine::NodePtr addSpeech(engine::Group& balloon, std::string words) const;

private:
    void onContentStart() final;
    void onContentStop() final;

    [[nodiscard]] engine::NodePtr buildBody();
    [[nodiscard]] qz::SkeletonConfig frameConfig();
    void send(const std::optional<AnalyticsEvent>& event) const;

    Dialog dialog_;
};

}  // namespace taffyton
