#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace qz {

using SqlNull = std::monostate;
using SqlValue = std::variant<SqlNull, std::int64_t, double, std::string>;
/// Column name to value. A column that is NULL is absent.
using SqlRow = std::map<std::string, SqlValue, std::less<>>;

class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

    /// SQLite's primary result code.
    [[nodiscard]] int code() const { return code_; }
    /// Whether the file is corrupt or no database at all, so that trying again cannot help.
    [[nodiscard]] bool isCorruption() const;

private:
    int code_;
};

/// An open SQLite database. Values are always bound, and failures are thrown as `SqlError`.
class SqlConnection {
public:
    /// Creates the file when it is missing. Unless `durable`, a commit does not wait for the disk; it is
    /// still all or nothing when the process dies.
    SqlConnection(const std::filesystem::path& path, bool durable);
    ~SqlConnection();

    /// How long a statement waits for a lock that another connection holds.
    void setBusyTimeout(int milliseconds);
    /// Runs one statement, with `values` in the places of its question marks, and answers its rows.
    std::vector<SqlRow> run(const std::string& statement, const std::vector<SqlValue>& values = {});
    /// Hands over each row as it is read, so that a failure part way loses only the rows after it.
    void forEachRow(const std::string& statement, const std::function<void(SqlRow row)>& take);
    [[nodiscard]] std::int64_t lastInsertedRowId() const;
    /// The rows that the last statement inserted, changed or deleted.
    [[nodiscard]] int changes() const;
    /// Throws, as for corruption, when the file ends in the middle of a page. SQLite itself would read zeros
    /// there, and silently miss rows.
    void checkWholePages();

private:
    void step(const std::string& statement, const std::vector<SqlValue>& values,
              const std::function<void(SqlRow)>& take);

    /// The statement for `text`, prepared when none is kept: the stores run the same few statements at every
    /// save, and preparing them each time cost more than running them. Kept reset, so holding no lock.
    std::unique_ptr<SQLite::Statement> takePrepared(const std::string& text);
    void keepPrepared(const std::string& text, std::unique_ptr<SQLite::Statement> statement);

    std::unique_ptr<SQLite::Database> database_;
    // After the database, so that every statement is finalised before it closes.
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> prepared_;
    bool mustTurnSyncOff_;
};

}  // namespace qz
