#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

class QZGameNetwork;
class QZSettingsFile;

enum class SortOrder { Ascending, Descending };

/// "kSortAscending" or "kSortDescending"; nothing for another text.
[[nodiscard]] std::optional<SortOrder> sortOrderNamed(std::string_view name);

/// A number, or a record when the category's order is a function that compares records.
using Score = Json;
/// Whether the first score goes before the second.
using ScoreOrder = std::function<bool(const Score&, const Score&)>;

/// A board whose posted value is the field `key` of each score record.
struct LeaderboardField {
    std::string id;
    std::string key;
};
/// A board id, whose posted value is the score itself, or a board that reads a field of each score.
using Leaderboard = std::variant<std::string, LeaderboardField>;

struct ScoreCategoryConfig {
    /// The most entries that each list keeps.
    int size = 10;
    /// A named order compares numbers; a function may compare records.
    std::variant<SortOrder, ScoreOrder> sort = SortOrder::Descending;
    /// What a new or reset category starts with.
    std::vector<Score> initialScores{};
    /// Where every added score is posted.
    std::optional<Leaderboard> leaderboard{};
};

struct HighScoresConfig {
    /// When given, the scores live in this file; otherwise under `settingsKey`.
    std::optional<Location> filename{};
    std::string settingsKey = "kHighScoresSettingsKey";
    std::map<std::string, ScoreCategoryConfig, std::less<>> categories{};
};

struct ScoreCategory {
    /// The latest, newest first.
    std::vector<Score> scores{};
    /// The best, best first.
    std::vector<Score> highScores{};
};

/// For each category, the latest scores and the best ones, both bounded by its size. Every added score is
/// posted to the category's leaderboard, whether or not it ranks.
class QZHighScoresManager {
public:
    /// `network` may be null, when the game has no game network.
    QZHighScoresManager(TableStore& store, QZSettingsFile& settings, QZGameNetwork* network,
                        HighScoresConfig config);

    /// A category that is not configured has the defaults.
    [[nodiscard]] ScoreCategoryConfig getConfigForCategory(std::string_view category) const;
    /// A category without a record gets one, which is saved at once. Each answer is a copy: every change
    /// reads the store anew and replaces what the manager holds.
    [[nodiscard]] ScoreCategory getInfoForCategory(std::string_view category) { return held(category); }
    [[nodiscard]] std::vector<Score> getScoresForCategory(std::string_view category) {
        return held(category).scores;
    }
    [[nodiscard]] std::vector<Score> getHighScoresForCategory(std::string_view category) {
        return held(category).highScores;
    }
    void addScoreToCategory(std::string_view category, const Score& score);
    void resetCategory(std::string_view category);

private:
    /// The record that the manager holds, until the next change or reload replaces it.
    ScoreCategory& held(std::string_view category);
    void post(const Leaderboard& board, const Score& score);
    [[nodiscard]] ScoreCategory fresh(const ScoreCategoryConfig& config) const;
    void reload();
    void save();

    TableStore& store_;
    QZSettingsFile& settings_;
    QZGameNetwork* network_;
    HighScoresConfig config_;
    std::map<std::string, ScoreCategory, std::less<>> categories_;
};

namespace QZScoreNormalizer {

/// The smallest value of the score ladder at or above the score, at the scale; 1000 times the scale at most.
[[nodiscard]] double normalize(double score, double scale = 1);
/// The largest value of the play-count ladder at or below the count: a number below 20, else a text such as
/// "20+".
[[nodiscard]] std::variant<double, std::string> normalizePlayCount(double playCount);

}  // namespace QZScoreNormalizer

}  // namespace qz
