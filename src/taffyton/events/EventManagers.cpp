#include "taffyton/events/EventManagers.hpp"

#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/BreakManager.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/DecisionManager.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/events/NewsManager.hpp"

namespace taffyton {

EventManagers::EventManagers(const GameContext& game) : game_(game) {}

EventManagers::~EventManagers() = default;

const DecisionConfig& EventManagers::decisionTable() {
    if (!decisionTable_) decisionTable_ = std::make_unique<DecisionConfig>(game_.tags);
    return *decisionTable_;
}

const NewsConfig& EventManagers::newsTable() {
    if (!newsTable_) newsTable_ = std::make_unique<NewsConfig>();
    return *newsTable_;
}

NewsManager& EventManagers::news() {
    if (!news_) news_ = std::make_unique<NewsManager>(game_, game_.tableToFile, game_.castle, newsTable());
    return *news_;
}

DecisionManager& EventManagers::decisions() {
    if (!decisions_)
        decisions_ =
            std::make_unique<DecisionManager>(game_, game_.tableToFile, game_.castle, decisionTable());
    return *decisions_;
}

FindManager& EventManagers::finds() {
    if (!finds_) {
        finds_ = std::make_unique<FindManager>(game_, game_.park, game_.tableToFile, game_.tableToDisk,
                                               game_.settings, game_.catalog, game_.tuning.finds);
    }
    return *finds_;
}

BreakManager& EventManagers::breaks() {
    if (!breaks_) {
        breaks_ = std::make_unique<BreakManager>(game_, game_.park, game_.tableToDisk, game_.settings,
                                                 game_.tuning.breaks);
    }
    return *breaks_;
}

void EventManagers::load() {
    (void)news();
    (void)decisions();
    (void)finds();
}

void EventManagers::stopQueues() {
    news().gameObject_stop();
    decisions().gameObject_stop();
    finds().gameObject_stop();
}

void EventManagers::startQueues() {
    news().gameObject_start();
    decisions().gameObject_start();
    finds().gameObject_start();
}

void EventManagers::updateQueues() {
    decisions().update();
    news().update();
    finds().update();
}

}  // namespace taffyton
