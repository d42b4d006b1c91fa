#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "taffyton/config/Sounds.hpp"
#include "taffyton/events/Speaker.hpp"

namespace qz {
class QZTagsManager;
}

namespace taffyton {

/// What comes of one answer to a decision.
struct OutcomeRecord {
    Character character = Character::Cherry;
    Mood animation = Mood::Happy;
    std::string description;
    double reward = 0;  ///< may be zero or, for coins, negative
    std::string_view rewardCredit;

    // Set by the decision dialog when the player answers.
    std::string title{};
    std::function<void()> onCompleteEnterAnimation{};
};

/// A builder's question with two answers, one of which pays gems and the other coins.
struct DecisionRecord {
    Character character = Character::Cherry;
    std::string title;
    std::string decision;   ///< the question
    std::string win, lose;  ///< the labels of the answers
    Mood animation = Mood::Idle;
    std::string prettyName;  ///< the name in analytics
    OutcomeRecord winConfig, loseConfig;

    /// The voice of the builder who asks; set by the figure that stands for the decision.
    const Sounds::Voice* sounds = nullptr;
};

/// "World1" to "World3", the key of a world in the event tables.
[[nodiscard]] std::string worldKey(int world);

/// The decisions of the three worlds, by player level. Their rewards are tuning ("DecisionInfo").
class DecisionConfig {
public:
    explicit DecisionConfig(const qz::QZTagsManager& tags);

    /// Null when the world has no decision at that level.
    [[nodiscard]] const DecisionRecord* find(int world, int level) const;
    [[nodiscard]] const std::map<std::pair<int, int>, DecisionRecord>& records() const { return records_; }

private:
    std::map<std::pair<int, int>, DecisionRecord> records_;  // by world, then level
};

}  // namespace taffyton
