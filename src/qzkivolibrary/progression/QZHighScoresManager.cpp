/*
 * Keeps two score lists per category, the latest scores and the best ones, and stores all
 * categories as one table in a file or under a settings key. A change reloads the stored table,
 * edits one category in memory and writes the whole table back. The helpers convert the table from
 * and to JSON, and sort and cut the lists to the category's config. Scores are numbers or records,
 * and an added one can also go to the game network.
 */
#include "qzkivolibrary/progression/QZHighScoresManager.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/QZNormalizer.hpp"
#include "qzkivolibrary/services/gamenetwork/QZGameNetwork.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

using Categories = std::map<std::string, ScoreCategory, std::less<>>;

constexpr std::array<double, 27> kPlayCounts{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                             15, 16, 17, 18, 19, 20, 25, 30, 35, 40, 45, 50, 100};

std::vector<Score> scoreList(const Json& list) {
    std::vector<Score> values;
    for (const Json& value : asList(list)) {
        // One entry of another type throws and so abandons the whole table being decoded, not just
        // that score.
        if (!value.is_number() && !value.is_object())
            throw JsonError("a score is neither a number nor a record");
        values.push_back(value);
    }
    return values;
}

Json storable(const Score& score) {
    return score.is_number() ? jsonNumber(score.get<double>()) : score;
}

// A named order can rank only numbers; ranking records takes a `ScoreOrder` function in the
// config.
double numberToSort(const Score& score) {
    if (!score.is_number()) {
        throw std::logic_error(std::string("ERROR : QZHighScoresManager : sortScore - a named order compares "
                                           "numbers, got ") +
                               score.type_name() + " instead");
    }
    return score.get<double>();
}

Categories decode(const Json& table) {
    Categories categories;
    for (const auto& [name, record] : asRecord(table).items()) {
        categories[name] = {scoreList(listField(record, "scores")),
                            scoreList(listField(record, "highScores"))};
    }
    return categories;
}

Json encode(const Categories& categories) {
    Json table = Json::object();
    for (const auto& [name, category] : categories) {
        Json& record = table[name] = {{"scores", Json::array()}, {"highScores", Json::array()}};
        for (const Score& score : category.scores) record["scores"].push_back(storable(score));
        for (const Score& score : category.highScores) record["highScores"].push_back(storable(score));
    }
    return table;
}

void sortScores(std::vector<Score>& scores, const ScoreCategoryConfig& config) {
    if (const auto* order = std::get_if<SortOrder>(&config.sort)) {
        const bool ascending = *order == SortOrder::Ascending;
        // Stable, so a score appended at the end lands behind older ones of equal value and is cut
        // before them.
        std::ranges::stable_sort(scores, [ascending](const Score& a, const Score& b) {
            const double first = numberToSort(a);
            const double second = numberToSort(b);
            return ascending ? first < second : second < first;
        });
    } else {
        std::ranges::stable_sort(scores, std::get<ScoreOrder>(config.sort));
    }
}

void cut(std::vector<Score>& scores, int size) {
    // A list within the size is left alone. A negative size counts as 0 and empties the list,
    // where the bare cast would turn -1 into a huge count.
    if (static_cast<int>(scores.size()) > size) scores.resize(static_cast<std::size_t>(std::max(size, 0)));
}

}  // namespace

std::optional<SortOrder> sortOrderNamed(std::string_view name) {
    if (name == "kSortAscending") return SortOrder::Ascending;
    if (name == "kSortDescending") return SortOrder::Descending;
    return std::nullopt;
}

QZHighScoresManager::QZHighScoresManager(TableStore& store, QZSettingsFile& settings, QZGameNetwork* network,
                                         HighScoresConfig config)
    : store_(store), settings_(settings), network_(network), config_(std::move(config)) {
    reload();
}

// A category that is not configured gets a default config, so it can still be used.
ScoreCategoryConfig QZHighScoresManager::getConfigForCategory(std::string_view category) const {
    const auto found = config_.categories.find(category);
    return found == config_.categories.end() ? ScoreCategoryConfig{} : found->second;
}

ScoreCategory& QZHighScoresManager::held(std::string_view category) {
    auto found = categories_.find(category);
    if (found == categories_.end()) {
        // The category may have been stored meanwhile, so the store is asked before a fresh one is
        // made and saved. A reload that finds a table replaces the map, and references returned
        // earlier do not survive it.
        reload();
        found = categories_.find(category);
    }
    if (found == categories_.end()) {
        found = categories_.emplace(std::string(category), fresh(getConfigForCategory(category))).first;
        save();
    }
    return found->second;
}

void QZHighScoresManager::addScoreToCategory(std::string_view category, const Score& score) {
    const ScoreCategoryConfig config = getConfigForCategory(category);
    // Comes before `held`, because a reload replaces the map that `record` refers into. With size
    // 3 and descending order, adding 7 to the scores 5, 9, 2 gives 7, 5, 9, and the high scores 9,
    // 5, 2 become 9, 7, 5.
    reload();
    ScoreCategory& record = held(category);
    // Posted whether or not the score makes the high scores.
    if (config.leaderboard) post(*config.leaderboard, score);
    record.scores.insert(record.scores.begin(), score);
    cut(record.scores, config.size);
    record.highScores.push_back(score);
    sortScores(record.highScores, config);
    cut(record.highScores, config.size);
    save();
}

void QZHighScoresManager::post(const Leaderboard& board, const Score& score) {
    if (!network_) return;
    const auto* field = std::get_if<LeaderboardField>(&board);
    const std::string& id = field ? field->id : std::get<std::string>(board);
    const Score* posted = &score;
    // A board given as a field picks one value out of a record score; a plain id posts the score
    // itself.
    if (field) posted = score.is_object() && score.contains(field->key) ? &score.at(field->key) : nullptr;
    // A missing or non-numeric value reaches the game network as nothing, which warns and posts nothing.
    network_->postHighScore(
        id, posted && posted->is_number() ? std::optional(posted->get<double>()) : std::nullopt);
}

void QZHighScoresManager::resetCategory(std::string_view category) {
    reload();
    categories_.insert_or_assign(std::string(category), fresh(getConfigForCategory(category)));
    save();
}

ScoreCategory QZHighScoresManager::fresh(const ScoreCategoryConfig& config) const {
    // Both lists start from the same initial scores, but only the high scores are sorted; neither
    // is cut to the size until a score is added.
    ScoreCategory category{config.initialScores, config.initialScores};
    sortScores(category.highScores, config);
    return category;
}

// Another manager on the same store may have saved its categories since: a change starts from what is stored,
// so that saving the whole map keeps them. A store that cannot be read keeps what this manager holds.
void QZHighScoresManager::reload() {
    auto stored = config_.filename ? store_.readAs(*config_.filename, decode)
                                   : settings_.readAs(config_.settingsKey, decode);
    if (stored) categories_ = std::move(*stored);
}

void QZHighScoresManager::save() {
    if (config_.filename) {
        store_.write(encode(categories_), *config_.filename);
    } else {
        settings_.write(config_.settingsKey, encode(categories_));
    }
}

namespace QZScoreNormalizer {

double normalize(double score, double scale) {
    return QZNormalizer::normalizeCeil(score, scale);
}

std::variant<double, std::string> normalizePlayCount(double playCount) {
    const double value = QZNormalizer::normalizeFloor(playCount, 1, kPlayCounts);
    // Below 20 the value stays a number; from 20 on it becomes text, so 25 gives "25+".
    if (value < 20) return value;
    return fmt::format("{}+", value);
}

}  // namespace QZScoreNormalizer

}  // namespace qz
