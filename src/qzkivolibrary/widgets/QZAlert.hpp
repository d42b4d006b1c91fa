#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/Alerts.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace engine {
class Engine;
}

namespace qz {

class ErrorSink;

/// Native alerts under limits: so many times in all, so many per run, never again once marked so, and for
/// some, not before a wait has passed. An alert is known by its title. The counts that outlive a run are
/// kept in the table `alerts` of the caller's database; the texts are registered anew in every run.
class QZAlert {
public:
    /// Creates the table when it is missing. The connection must outlive it.
    QZAlert(engine::Engine& engine, SqlConnection& db, ErrorSink& errors);

    /// Keeps the stored counts of a title seen in an earlier run. `timesToDisplay` and `timesPerSession` of 0
    /// or less, and a missing `timesToDisplay`, set no limit; a missing `timesPerSession` is one a run.
    void addAlert(std::string title, std::string message, std::vector<std::string> buttons,
                  engine::Alerts::Callback callback, std::optional<int> timesToDisplay = {},
                  std::optional<int> timesPerSession = {});
    /// At most once a run, and not before `minutes` after its first registration, then after each showing.
    void addTimeControledAlert(std::string title, std::string message, std::vector<std::string> buttons,
                               engine::Alerts::Callback callback, std::optional<int> timesToDisplay,
                               int minutes);

    /// Shows the alert when every limit allows it.
    void displayAlert(std::string_view title);
    /// In seconds since the epoch; nothing for a title never added.
    [[nodiscard]] std::optional<std::int64_t> getLastTimeDisplayed(std::string_view title);
    void dontShowAgain(std::string_view title);
    /// Clears the count of showings in all runs.
    void resetAlert(std::string_view title);

private:
    struct Entry {
        std::string message;
        std::vector<std::string> buttons;
        engine::Alerts::Callback callback;
        int timesToDisplay = -1;
        int timesPerSession = 1;
        int displayedThisSession = 0;
        std::optional<int> timeInterval;  ///< minutes, for the time-controlled ones
    };
    struct Row {
        std::int64_t timesDisplayed = 0;
        std::int64_t dontShowBefore = 0;
    };

    void registerEntry(std::string title, Entry entry);
    void insertRow(std::string_view title, std::int64_t dontShowBefore);
    [[nodiscard]] std::optional<Row> readRow(std::string_view title);
    void setTimesDisplayed(std::string_view title, std::int64_t times);
    /// Runs a statement; a table that is missing or damaged is reported and made anew, and the statement
    /// tried once more. Nothing when it could not run.
    std::optional<std::vector<SqlRow>> run(const std::string& statement, const std::vector<SqlValue>& values);
    void createTable();
    [[nodiscard]] std::int64_t now() const;
    /// Now on the local calendar, `minutes` later, with the fields normalised as the calendar does.
    [[nodiscard]] std::int64_t nowPlusMinutes(int minutes) const;

    engine::Engine& engine_;
    SqlConnection& db_;
    ErrorSink& errors_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace qz
