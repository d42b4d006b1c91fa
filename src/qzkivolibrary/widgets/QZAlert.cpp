/*
 * Shows native alerts by title and decides at each request whether they may appear. Adding an
 * alert makes sure of a database row and puts its texts and limits in entries_; displayAlert needs
 * both, checks the limits and writes the new count before it shows the alert. The row carries what
 * must last between runs, the entry what counts in this one. Reads and updates go through run,
 * which may rebuild the table, so a row can be missing even for a registered title.
 */
#include "qzkivolibrary/widgets/QZAlert.hpp"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"

namespace qz {
namespace {

/// SQLite's code for a statement that does not fit the schema, such as a missing table or column.
constexpr int kSqlError = 1;

// The primary key is what lets insertRow ignore a title already stored.
constexpr std::string_view kCreate =
    "CREATE TABLE IF NOT EXISTS alerts (title TEXT PRIMARY KEY, timesDisplayed INT, dontShowBefore INT, "
    "lastDisplayed INT)";

std::int64_t integer(const SqlRow& row, std::string_view column) {
    const auto found = row.find(column);
    if (found == row.end()) return 0;
    if (const auto* number = std::get_if<std::int64_t>(&found->second)) return *number;
    if (const auto* real = std::get_if<double>(&found->second)) return static_cast<std::int64_t>(*real);
    return 0;
}

}  // namespace

QZAlert::QZAlert(engine::Engine& engine, SqlConnection& db, ErrorSink& errors)
    : engine_(engine), db_(db), errors_(errors) {
    createTable();
}

void QZAlert::addAlert(std::string title, std::string message, std::vector<std::string> buttons,
                       engine::Alerts::Callback callback, std::optional<int> timesToDisplay,
                       std::optional<int> timesPerSession) {
    // The row goes in first, while the title is still whole; registerEntry takes it by move.
    insertRow(title, now());
    registerEntry(std::move(title), {.message = std::move(message),
                                     .buttons = std::move(buttons),
                                     .callback = std::move(callback),
                                     .timesToDisplay = timesToDisplay.value_or(-1),
                                     .timesPerSession = timesPerSession.value_or(1)});
}

void QZAlert::addTimeControledAlert(std::string title, std::string message, std::vector<std::string> buttons,
                                    engine::Alerts::Callback callback, std::optional<int> timesToDisplay,
                                    int minutes) {
    // Counts only for a title without a row; in a later run the stored wait stands.
    insertRow(title, nowPlusMinutes(minutes));
    registerEntry(std::move(title), {.message = std::move(message),
                                     .buttons = std::move(buttons),
                                     .callback = std::move(callback),
                                     .timesToDisplay = timesToDisplay.value_or(-1),
                                     .timesPerSession = 1,
                                     .timeInterval = minutes});
}

void QZAlert::displayAlert(std::string_view title) {
    const auto found = entries_.find(title);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    auto row = readRow(title);
    if (!row) {
        // Its row was lost with a damaged table: it starts again as a new alert would.
        insertRow(title, entry.timeInterval ? nowPlusMinutes(*entry.timeInterval) : now());
        row = readRow(title);
        if (!row) return;
    }
    // A plain alert stores the time of its first adding, which has normally passed, so this holds
    // back the time-controlled ones.
    if (now() - row->dontShowBefore < 0) return;
    if (entry.timesPerSession > 0 && entry.displayedThisSession >= entry.timesPerSession) return;
    // A negative count is the mark of dontShowAgain. It needs its own test, as -1 would pass the
    // limit below.
    if (row->timesDisplayed < 0) return;
    if (entry.timesToDisplay > 0 && row->timesDisplayed >= entry.timesToDisplay) return;

    // The next wait runs from this showing: an interval of 60 holds the alert back for an hour
    // from now.
    if (entry.timeInterval) {
        run("UPDATE alerts SET dontShowBefore = ? WHERE title = ?",
            {nowPlusMinutes(*entry.timeInterval), std::string(title)});
    }
    ++entry.displayedThisSession;
    setTimesDisplayed(title, row->timesDisplayed + 1);
    engine_.alerts
        .show({.title = found->first, .message = entry.message, .buttons = entry.buttons}, entry.callback)
        .detach();
}

std::optional<std::int64_t> QZAlert::getLastTimeDisplayed(std::string_view title) {
    const auto rows = run("SELECT lastDisplayed FROM alerts WHERE title = ?", {std::string(title)});
    if (!rows || rows->empty()) return std::nullopt;
    return integer(rows->front(), "lastDisplayed");
}

void QZAlert::dontShowAgain(std::string_view title) {
    setTimesDisplayed(title, -1);
}

// Also lifts the mark of dontShowAgain. A stored wait and this run's own count stay as they are.
void QZAlert::resetAlert(std::string_view title) {
    setTimesDisplayed(title, 0);
}

void QZAlert::registerEntry(std::string title, Entry entry) {
    // Adding a title again in the same run replaces its entry, so displayedThisSession starts
    // again at 0.
    entries_.insert_or_assign(std::move(title), std::move(entry));
}

void QZAlert::insertRow(std::string_view title, std::int64_t dontShowBefore) {
    run("INSERT OR IGNORE INTO alerts (title, timesDisplayed, dontShowBefore, lastDisplayed) VALUES (?, 0, "
        "?, ?)",
        {std::string(title), dontShowBefore, now()});
}

std::optional<QZAlert::Row> QZAlert::readRow(std::string_view title) {
    const auto rows =
        run("SELECT timesDisplayed, dontShowBefore FROM alerts WHERE title = ?", {std::string(title)});
    if (!rows || rows->empty()) return std::nullopt;
    return Row{integer(rows->front(), "timesDisplayed"), integer(rows->front(), "dontShowBefore")};
}

void QZAlert::setTimesDisplayed(std::string_view title, std::int64_t times) {
    run("UPDATE alerts SET timesDisplayed = ?, lastDisplayed = ? WHERE title = ?",
        {times, now(), std::string(title)});
}

// Makes at most two attempts. When the first fails with kSqlError, the table is dropped and
// created and the loop goes round; a second failure gives nothing, whatever its code. The retry
// meets an empty table, so a SELECT finds no row and an UPDATE changes none until the title is
// inserted again.
std::optional<std::vector<SqlRow>> QZAlert::run(const std::string& statement,
                                                const std::vector<SqlValue>& values) {
    for (int attempt = 0;; ++attempt) {
        try {
            return db_.run(statement, values);
        } catch (const SqlError& error) {
            errors_.sendErrorHit(fmt::format("QZAlert : the table alerts failed: {}", error.what()));
            // Only a statement that does not fit the table is mended; a busy or broken file is left as it is.
            if (attempt > 0 || error.code() != kSqlError) return std::nullopt;
        }
        // A table of another shape, or none at all: the counts are lost, and the alerts start anew.
        try {
            db_.run("DROP TABLE IF EXISTS alerts");
        } catch (const SqlError& error) {
            errors_.sendErrorHit(
                fmt::format("QZAlert : the table alerts could not be dropped: {}", error.what()));
            return std::nullopt;
        }
        createTable();
    }
}

// A failure is reported and not thrown, so the constructor still completes when the database
// refuses the table.
void QZAlert::createTable() {
    try {
        db_.run(std::string(kCreate));
    } catch (const SqlError& error) {
        errors_.sendErrorHit(
            fmt::format("QZAlert : the table alerts could not be created: {}", error.what()));
    }
}

std::int64_t QZAlert::now() const {
    return static_cast<std::int64_t>(std::floor(engine_.clock.wallTime()));
}

std::int64_t QZAlert::nowPlusMinutes(int minutes) const {
    const auto seconds = static_cast<std::time_t>(now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // mktime carries the excess over: 23:50 plus 20 minutes is minute 70 of hour 23, which becomes
    // 00:10 of the next day.
    local.tm_min += minutes;
    // Leaves it to mktime to find whether summer time holds at the new moment; the old flag could
    // put the result an hour off across a change.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace qz
