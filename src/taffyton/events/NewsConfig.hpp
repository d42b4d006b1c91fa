#pragma once

#include <map>
#include <string>
#include <utility>

#include "taffyton/events/Speaker.hpp"

namespace taffyton {

/// What the Mayor has to say after a castle upgrade, or once the castle is complete.
struct NewsRecord {
    std::string title;
    std::string news;
    Character character = Character::Mayor;
    Mood animation = Mood::Idle;
    std::string prettyName;     ///< the name in analytics; none for the closing news
    std::string screenName;     ///< its dialog's screen name, when it is not the usual one
    std::string buttonLabel{};  ///< "OK" when empty
    /// The closing news: it fades the news button's alert mark and offers the next park.
    bool closing = false;
};

/// The news of the three worlds, by castle level, and each world's closing news.
class NewsConfig {
public:
    NewsConfig();

    /// Null when the world has no news at that level.
    [[nodiscard]] const NewsRecord* find(int world, int level) const;
    [[nodiscard]] const NewsRecord& closing(int world) const;
    [[nodiscard]] const std::map<std::pair<int, int>, NewsRecord>& records() const { return records_; }

private:
    std::map<std::pair<int, int>, NewsRecord> records_;  // by world, then level
    std::map<int, NewsRecord> closing_;
};

}  // namespace taffyton
