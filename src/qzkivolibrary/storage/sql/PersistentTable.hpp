#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace qz {

class QZDB;

struct PersistentOptions {
    std::string primary_key = "id";
    /// By default the class's name with "_" for ".". Lower-cased either way.
    std::string table_name{};
};

/// The half of a record class that does not depend on its record type: names, connection and statements.
///
/// A statement reopens the connection when it has been closed. SQLite's failures are thrown as `SqlError`.
class PersistentTable {
public:
    /// Throws when another class of `db` has the name.
    PersistentTable(QZDB& db, std::string name, PersistentOptions options = {});
    PersistentTable(const PersistentTable&) = delete;
    PersistentTable& operator=(const PersistentTable&) = delete;
    ~PersistentTable();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& tableName() const { return tableName_; }
    [[nodiscard]] const std::string& primaryKey() const { return primaryKey_; }

    /// Binds the class to a database file, whose connection it shares with every class bound to that file.
    SqlConnection& establish_connection(const std::filesystem::path& path);
    /// Closes the connection for all who share it. The class stays bound.
    void close_connection();
    /// Null unless it is open.
    [[nodiscard]] SqlConnection* connection() const;

    void execute(const std::string& statement, const std::vector<SqlValue>& values = {});
    std::vector<SqlRow> nrows(const std::string& statement, const std::vector<SqlValue>& values = {});
    /// `condition` is SQL, so anything that comes from outside belongs in `values`.
    [[nodiscard]] std::int64_t getNumberOfRow(std::string_view condition = {},
                                              const std::vector<SqlValue>& values = {});

protected:
    using Assignments = std::vector<std::pair<std::string, SqlValue>>;

    [[nodiscard]] static std::string equalsParameter(std::string_view column);
    [[nodiscard]] std::string selectStatement(std::string_view what, std::string_view condition) const;
    /// Answers the row id that SQLite assigned.
    std::int64_t insertRow(Assignments assignments);
    void updateRow(SqlValue key, Assignments assignments);
    void deleteRow(SqlValue key);

private:
    QZDB& db_;
    std::string name_;
    std::string tableName_;
    std::string primaryKey_;
    std::filesystem::path path_;
};

}  // namespace qz
