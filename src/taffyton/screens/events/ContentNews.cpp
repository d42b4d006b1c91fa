#include "taffyton/screens/events/ContentNews.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/config/QZInteractionConfig.hpp"
#include "taffyton/events/Signals.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

constexpr double kTwoLineLabelSize = 14;
/// From the foot of the words to the top of the button.
constexpr double kButtonGap = 10;
/// Half the height of the green button.
constexpr double kButtonReach = 22;

}  // namespace

ContentNews::ContentNews(qz::QZContentStack& stack, const ScreenKit& kit,
                         qz::QZInteractionManager& interactions, Navigator& navigator, NewsRecord record)
    : ContentEventBase(stack, kit,
                       {.title = record.title,
                        .character = record.character,
                        .mood = record.animation,
                        .screenName = record.screenName.empty() ? "Pop-up - News" : record.screenName,
                        .onQuit = [this] { context().bus.notify(kNewsCleared, record_); }}),
      interactions_(interactions),
      navigator_(navigator),
      record_(std::move(record)) {}

void ContentNews::buildBalloon(engine::Group& balloon) {
    const engine::NodePtr words = addSpeech(balloon, record_.news);
    const auto confirm = [this] {
        if (record_.closing) navigator_.showStartOver();
        quit();
    };
    const std::string label = record_.buttonLabel.empty() ? "OK" : record_.buttonLabel;
    qz::TextStyle labelStyle = eventStyles().text.buttonLabel;
    // Two lines fit the button only a little smaller.
    if (label.find('\n') != std::string::npos) labelStyle.size = kTwoLineLabelSize;
    const auto button = balloon.insert(newPopupButton(*this, {.image = eventStyles().button.greenLarge,
                                                              .label = label,
                                                              .labelStyle = labelStyle,
                                                              .action = confirm}));
    // The words with the button right under them stand in the middle of the balloon, so that short news
    // leaves no gap between them; long news fills the balloon from its top to its foot.
    const double block = words->height() + kButtonGap + 2 * kButtonReach;
    const double top = -kBalloonSize.height / 2 + std::max(0.0, (kBalloonSize.height - block) / 2);
    words->setY(top);
    button->setY(
        std::min(top + words->height() + kButtonGap + kButtonReach, kBalloonSize.height / 2 - kButtonReach));
}

void ContentNews::onDialogStart() {
    context().analytics.sendEventHit("News", record_.prettyName, "Opened");
    if (record_.closing) context().bus.notify(kNewsAlert, 0.0);
}

void ContentNews::onDialogStop() {
    interactions_.perform(kRateInteraction);
}

}  // namespace taffyton
