/*
 * Shows the counters for experience, workers, coins and gems, and receives the tokens that fly to
 * them. fly() takes a sent token into this screen, glides it to the counter of its credit and only
 * on landing announces the value on the bus, while a FloatingValue rises from the place of
 * take-off. The counters have a group of their own, apart from tokens and rising values, because
 * the touch blocker is fitted to that group.
 */
#include "taffyton/screens/hud/CreditsHud.hpp"

#include <fmt/format.h>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/CollectionToken.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/counters/CreditButton.hpp"
#include "taffyton/screens/hud/ExperienceDisplay.hpp"
#include "taffyton/screens/hud/ResourceDisplay.hpp"

namespace taffyton {
namespace {

/// The "+25" that rises where a token took off. Stopping it removes it.
class FloatingValue final : public engine::Group, public qz::GameObject {
public:
    FloatingValue(const qz::UiContext& ui, const CollectionToken& token)
        : Group(ui.engine.display), GameObject(ui) {
        const auto& styles = parkStyles().text;
        // The value is shown without decimals. Whatever is not hard currency, experience included,
        // takes the coin style.
        insert(ui.style.newText(
            {.label = fmt::format("+{:.0f}", token.value()),
             .style = token.credit() == kCreditHardCurrency ? styles.hudGemLabel : styles.hudCoinLabel}));
        // The token must already be in the HUD's coordinates, which fly() sees to. The position is
        // read once, so the value stays behind when the token moves off.
        Group::setPosition(token.position());
        setAlpha(0);
    }

private:
    void onStart() override {
        // Ends the animation early when the tokens are cleared.
        listenUntilStop(kClearTokens, [this] { gameObject_stop(); });
        // All three transitions start together: the value fades in by 300, has risen 20 by 500,
        // holds, then fades from 1000 to 1300 and stops itself.
        transitionTo(*this, {.alpha = 1}, {.time = 300});
        transitionTo(*this, {.y = y() - 20}, {.time = 500, .transition = engine::easing::outBack});
        transitionTo(*this, {.alpha = 0},
                     {.time = 300, .delay = 1000, .onComplete = [this] { gameObject_stop(); }});
    }

    void onStop() override { removeSelf(); }
};

constexpr double kLevelCounterAt = 67.0 / 480;
constexpr double kWorkersCounterAt = 186.0 / 480;

}  // namespace

CreditsHud::CreditsHud(qz::QZContentStack& stack, const ScreenKit& kit, const ExperienceManager& experience,
                       qz::QZCredits& credits, const Park& park, TutorialHooks& tutorial,
                       Navigator& navigator)
    : Screen(stack), kit_(kit), counters_(add<engine::Group>()) {
    const qz::SkeletalContext& rigs = kit.rigs;
    // Being in the display group is not enough: a counter must also be a game object of this HUD
    // to start and stop with it. The counter is handed back so that the calls can be nested.
    const auto adopt = [this](auto counter) {
        gameObject_insert(*counter);
        return counter;
    };
    expResourceDisplay_ = adopt(counters_->add<ExperienceDisplay>(rigs, experience));

    // Holds references, so the rigs, the sounds, the navigator and the tutorial must outlive the
    // button.
    const auto showHouse = [&rigs, &sounds = kit.sounds, &navigator, &tutorial](qz::QZButton& button) {
        rigs.audio.playSound(sounds.menu.buttonGeneric);
        navigator.showWorkerHouseInShop();
        tutorial.interactedWith(button.touchArea());
    };
    // Adopted by itself, because the button made below only shows it as its contents.
    const auto builders = adopt(std::make_shared<ResourceDisplay>(rigs, park));
    workersButton_ = counters_->insert(
        qz::ButtonBasic::create(rigs, {.contents = [builders] { return builders; }, .onRelease = showHouse}));

    softCurrencyButton_ = adopt(counters_->insert(newCoinCounter(rigs, credits)));
    hardCurrencyButton_ = adopt(counters_->insert(newGemCounter(rigs, credits)));
    layOut();
}

void CreditsHud::layOut() {
    expResourceDisplay_->setPosition(counterPosition(kit_.rigs.screen, kLevelCounterAt));
    workersButton_->setPosition(counterPosition(kit_.rigs.screen, kWorkersCounterAt));
    softCurrencyButton_->setPosition(counterPosition(kit_.rigs.screen, kCoinCounterAt));
    hardCurrencyButton_->setPosition(counterPosition(kit_.rigs.screen, kGemCounterAt));
    // The blocker is of the counters alone: the tokens that fly to them and their rising values pass through
    // the HUD beside the counters, and must not widen it.
    if (locker_) locker_->removeSelf();
    // Made after the counters have their places and the old blocker has left the group, so that it
    // is fitted to the new layout alone.
    locker_ = qz::QZTouchLocker::newLocalLocker(*counters_, 4);
    // Goes in at the bottom, beneath the counters, so that their buttons still get their touches.
    counters_->insert(0, *locker_);
}

void CreditsHud::onStart() {
    listenUntilStop(kSendToken, [this](CollectionToken& token) { fly(token); });
    // Only the alpha changes, so the counter keeps its place and landingOf() still holds for gems.
    listenUntilStop(kHideHardCurrency, [this] { hardCurrencyButton_->setAlpha(0); });
    listenUntilStop(kShowHardCurrency, [this] { hardCurrencyButton_->setAlpha(1); });
}

void CreditsHud::fly(CollectionToken& token) {
    // Sets the flag and reads its old value in one step: a token sent again while it flies is
    // ignored, and so is credited once.
    if (std::exchange(token.animating, true)) return;
    // Must come before the insertion: localToContent() works from the token's present parent, and
    // the token would jump if it had changed groups first.
    token.setPosition(contentToLocal(token.localToContent()));
    insert(token);
    gameObject_insert(token);
    kit_.rigs.audio.playSound(kit_.sounds.tokenCollection.of(token.credit()));

    const engine::Vec2 landing = landingOf(token.credit());
    const auto land = [&bus = kit_.rigs.bus, &token] {
        // Announced before the token is stopped, since both the credit and the value are read from
        // it. A coin token worth 25 adds its 25 here, on landing and not at take-off.
        bus.notify(kCreditAdded / token.credit(), token.value());
        token.gameObject_stop();
    };
    // Run by the token and not by the HUD, as the callback refers to the token.
    token.transitionTo(token, {.x = landing.x, .y = landing.y},
                       {.time = 400, .transition = engine::easing::inOutQuad, .onComplete = land},
                       "collectTransition");
    gameObject_insert(*add<FloatingValue>(kit_.rigs, token));
}

engine::Vec2 CreditsHud::landingOf(std::string_view credit) const {
    // Counter positions are relative to counters_, which must stay at the HUD's origin for them to
    // suit a token in the HUD. The offsets move the landing left of the counter's own position: a
    // gem counter at 300 is met at 265.
    if (credit == kExperience) return expResourceDisplay_->position() + engine::Vec2{-38, 0};
    if (credit == kCreditHardCurrency) return hardCurrencyButton_->position() + engine::Vec2{-35, 0};
    // Any other credit lands at the coins, so a new kind with its own counter needs a case above.
    return softCurrencyButton_->position() + engine::Vec2{-50, 0};
}

}  // namespace taffyton
