#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qz {

class SqlConnection;

/// The older settings store: a fixed list of texts, in the table "settings" of the application's database.
/// SQLite's failures are thrown as `SqlError`.
class QZSettingsDB {
public:
    struct Setting {
        std::string key;
        std::string defaultValue;
    };

    /// Initialises at once.
    QZSettingsDB(SqlConnection& db, std::vector<Setting> configQZSettings, bool debug = false);

    /// Creates the table, and a row for each configured key that has none.
    void init();
    /// Does nothing to a key that is not configured.
    void save(const std::string& key, const std::string& value);
    [[nodiscard]] std::optional<std::string> load(const std::string& key);

private:
    SqlConnection& db_;
    std::vector<Setting> config_;
    bool debug_;
};

}  // namespace qz
