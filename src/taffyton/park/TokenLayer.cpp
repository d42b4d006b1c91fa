#include "taffyton/park/TokenLayer.hpp"

#include <set>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/park/CollectionToken.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton {

TokenLayer::TokenLayer(const GameContext& game)
    : Group(game.engine.display),
      GameObject(game),
      game_(game),
      side_(game.engine.random.integer(0, 1) == 0 ? -1 : 1) {}

void TokenLayer::onStart() {
    keepUntilStop(game_.bus.registerListener(kShowCollectionToken, *this, &TokenLayer::drop));
    keepUntilStop(game_.bus.registerListener(kClearTokens, *this, &TokenLayer::clear));
}

void TokenLayer::drop(engine::Vec2 from, Amount reward) {
    engine::Random& random = game_.engine.random;
    side_ = -side_;
    const engine::Vec2 hop{random.integer(30, 60) * side_, static_cast<double>(random.integer(20, 40))};
    gameObject_insert(*add<CollectionToken>(game_, reward, from, from + hop));
}

void TokenLayer::clear() {
    std::set<std::string_view> credits;
    for (const engine::NodePtr& child : std::vector(children())) {
        auto& token = dynamic_cast<CollectionToken&>(*child);
        credits.insert(token.credit());
        token.gameObject_stop();
    }
    for (const std::string_view credit : credits) game_.bus.notify(kCreditChanged / credit);
}

}  // namespace taffyton
