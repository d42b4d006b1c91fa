/*
 * Makes the tables and managers of the park's events on demand and keeps one of each. A getter
 * builds its object at the first call, together with the table it needs, and returns the same
 * object from then on. The group calls go through these getters too, so they work in whatever
 * order they come. Breaks are left out of the group calls.
 */
#include "taffyton/events/EventManagers.hpp"

#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/BreakManager.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/DecisionManager.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/events/NewsManager.hpp"

namespace taffyton {

EventManagers::EventManagers(const qz::CoreContext& core, const qz::QZTagsManager& tags,
                             qz::TableStore& tableToFile, qz::TableStore& tableToDisk,
                             qz::QZSettingsFile& settings, const CurrentCastle& castle,
                             const Catalog& catalog, const Tuning& tuning, const Park& park)
    : core_(core),
      tags_(tags),
      tableToFile_(tableToFile),
      tableToDisk_(tableToDisk),
      settings_(settings),
      castle_(castle),
      catalog_(catalog),
      tuning_(tuning),
      park_(park) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares. Members are destroyed in reverse order, so decisions_ goes before the decisionTable_
// it refers to.
EventManagers::~EventManagers() = default;

const DecisionConfig& EventManagers::decisionTable() {
    if (!decisionTable_) decisionTable_ = std::make_unique<DecisionConfig>(tags_);
    return *decisionTable_;
}

const NewsConfig& EventManagers::newsTable() {
    if (!newsTable_) newsTable_ = std::make_unique<NewsConfig>();
    return *newsTable_;
}

NewsManager& EventManagers::news() {
    if (!news_) news_ = std::make_unique<NewsManager>(core_, tableToFile_, castle_, newsTable());
    return *news_;
}

DecisionManager& EventManagers::decisions() {
    if (!decisions_)
        decisions_ = std::make_unique<DecisionManager>(core_, tableToFile_, castle_, decisionTable());
    return *decisions_;
}

FindManager& EventManagers::finds() {
    if (!finds_) {
        finds_ = std::make_unique<FindManager>(core_, park_, tableToFile_, tableToDisk_, settings_, catalog_,
                                               tuning_.finds);
    }
    return *finds_;
}

BreakManager& EventManagers::breaks() {
    if (!breaks_) {
        breaks_ = std::make_unique<BreakManager>(core_, park_, tableToDisk_, settings_, tuning_.breaks);
    }
    return *breaks_;
}

// The getters are called only for their side effect of making the managers.
void EventManagers::load() {
    (void)news();
    (void)decisions();
    (void)finds();
}

// A manager that doesn't exist yet is made first and then stopped, so after this call all three
// exist. Finds still fall due meanwhile, as their clock keeps ticking.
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
