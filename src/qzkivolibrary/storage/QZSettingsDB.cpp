/*
 * Keeps texts as rows of an SQLite table; `init` must insert the row of a key before `save` can
 * change it.
 */
#include "qzkivolibrary/storage/QZSettingsDB.hpp"

#include <tuple>
#include <utility>

#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace qz {

QZSettingsDB::QZSettingsDB(SqlConnection& db, std::vector<Setting> configQZSettings, bool debug)
    : db_(db), config_(std::move(configQZSettings)), debug_(debug) {
    init();
}

void QZSettingsDB::init() {
    db_.run("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT)");
    for (const auto& [key, defaultValue] : config_) {
        // The primary key on `name` makes a second insert a conflict, which is ignored. A stored
        // value therefore survives each start, and a changed default does not reach a row that
        // already exists.
        db_.run("INSERT OR IGNORE INTO settings (name, value) VALUES (?, ?)", {key, defaultValue});
    }
}

void QZSettingsDB::save(const std::string& key, const std::string& value) {
    // An update that matches no row is no error in SQL, so only the debug lookup below tells of an
    // unknown key.
    db_.run("UPDATE settings SET value = ? WHERE name = ?", {value, key});
    if (debug_) std::ignore = load(key);  // for its warning
}

std::optional<std::string> QZSettingsDB::load(const std::string& key) {
    const auto rows = db_.run("SELECT value FROM settings WHERE name = ?", {key});
    if (rows.empty()) {
        print("ERROR: [QZSettings DB] Key: {} not found. Verify config file.", key);
        return std::nullopt;
    }
    const auto value = rows.front().find("value");
    if (value == rows.front().end()) return std::nullopt;
    return std::get<std::string>(value->second);
}

}  // namespace qz
