/*
 * Lays down reward tokens when the bus asks for them, and stops those still lying when it asks for
 * that. `tokens_` refers to them weakly, so one that the credits display has taken is neither kept
 * alive nor stopped from here.
 */
#include "taffyton/park/TokenLayer.hpp"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/park/CollectionToken.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton {

TokenLayer::TokenLayer(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds)
    : Group(ui.engine.display),
      GameObject(ui),
      ui_(ui),
      audio_(audio),
      sounds_(sounds),
      side_(ui.engine.random.integer(0, 1) == 0 ? -1 : 1) {}

void TokenLayer::onStart() {
    keepUntilStop(core().bus.registerListener(kShowCollectionToken, *this, &TokenLayer::drop));
    keepUntilStop(core().bus.registerListener(kClearTokens, *this, &TokenLayer::clear));
}

void TokenLayer::drop(engine::Vec2 from, Amount reward) {
    engine::Random& random = core().engine.random;
    // Turned before use, so tokens hop to alternate sides: after -1, a token dropped at x 100
    // lands between 130 and 160.
    side_ = -side_;
    const engine::Vec2 hop{random.integer(30, 60) * side_, static_cast<double>(random.integer(20, 40))};
    std::erase_if(tokens_, [this](const auto& token) { return !isLying(token); });
    const auto token = add<CollectionToken>(ui_, audio_, sounds_, reward, from, from + hop);
    tokens_.push_back(token);
    gameObject_insert(*token);
}

bool TokenLayer::isLying(const std::weak_ptr<CollectionToken>& token) const {
    const auto lying = token.lock();
    return lying && lying->parent() == this;
}

void TokenLayer::clear() {
    std::set<std::string_view> credits;
    // The list is emptied before any token is stopped, so nothing that this sets off can alter
    // what the loop walks over.
    for (const auto& lying : std::exchange(tokens_, {})) {
        if (!isLying(lying)) continue;
        const auto token = lying.lock();
        credits.insert(token->credit());
        token->gameObject_stop();
    }
    // The set gives one notice per credit, however many tokens there were, once all of them are
    // stopped.
    for (const std::string_view credit : credits) core().bus.notify(kCreditChanged / credit);
}

}  // namespace taffyton
