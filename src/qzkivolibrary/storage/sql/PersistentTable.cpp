/*
 * Builds the SQL for one table and runs it on the connection that the shared database object holds
 * for the bound path. Each statement passes through nrows, which traces it and opens the
 * connection if need be. Names are quoted into the text, while values travel beside it in the
 * order of their question marks.
 */
#include "qzkivolibrary/storage/sql/PersistentTable.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace qz {
namespace {

std::string quotedName(std::string_view name) {
    std::string quoted = "`";
    // A backtick inside a name is doubled, so that it cannot end the quoting early.
    for (const char letter : name) quoted.append(letter == '`' ? 2 : 1, letter);
    return quoted + '`';
}

std::string tableNameOf(std::string className, std::string given) {
    // Dots are replaced in the class name alone: `Zoo.Pet` gives `zoo_pet`, but a given `My.Pets`
    // gives `my.pets`.
    std::ranges::replace(className, '.', '_');
    std::string name = given.empty() ? std::move(className) : std::move(given);
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

}  // namespace

PersistentTable::PersistentTable(QZDB& db, std::string name, PersistentOptions options)
    : db_(db),
      name_(std::move(name)),
      tableName_(tableNameOf(name_, std::move(options.table_name))),
      primaryKey_(std::move(options.primary_key)) {
    // When this throws, the destructor does not run, so the name stays registered for the class
    // that took it first.
    if (!db_.classNames_.insert(name_).second) {
        throw std::logic_error(fmt::format("The class {} is already declared", name_));
    }
}

PersistentTable::~PersistentTable() {
    db_.classNames_.erase(name_);
}

SqlConnection& PersistentTable::establish_connection(const std::filesystem::path& path) {
    // Opened first, so that a failure leaves the class bound to its former path.
    SqlConnection& opened = db_.connect(path);
    path_ = path;
    return opened;
}

void PersistentTable::close_connection() {
    db_.disconnect(path_);
}

SqlConnection* PersistentTable::connection() const {
    return db_.connection(path_);
}

void PersistentTable::execute(const std::string& statement, const std::vector<SqlValue>& values) {
    nrows(statement, values);
}

std::vector<SqlRow> PersistentTable::nrows(const std::string& statement,
                                           const std::vector<SqlValue>& values) {
    if (path_.empty()) throw std::logic_error("No connection for class " + name_);
    if (db_.trace) db_.trace("#", statement);
    return db_.connect(path_).run(statement, values);
}

std::int64_t PersistentTable::getNumberOfRow(std::string_view condition,
                                             const std::vector<SqlValue>& values) {
    const auto rows = nrows(selectStatement("COUNT(*) AS count", condition), values);
    return std::get<std::int64_t>(rows.at(0).at("count"));
}

std::string PersistentTable::equalsParameter(std::string_view column) {
    return quotedName(column) + " = ?";
}

std::string PersistentTable::selectStatement(std::string_view what, std::string_view condition) const {
    return fmt::format("SELECT {} FROM {}{}{}", what, quotedName(tableName_),
                       condition.empty() ? "" : " WHERE ", condition);
}

std::int64_t PersistentTable::insertRow(Assignments assignments) {
    std::vector<std::string> columns;
    std::vector<SqlValue> values;
    for (auto& [column, value] : assignments) {
        columns.push_back(quotedName(column));
        values.push_back(std::move(value));
    }
    const std::vector<char> marks(values.size(), '?');
    // A record with nothing to store still gets a row, and SQLite accepts no empty column list for
    // that.
    const std::string row =
        values.empty() ? "DEFAULT VALUES"
                       : fmt::format("({}) VALUES ({})", fmt::join(columns, ", "), fmt::join(marks, ", "));
    execute(fmt::format("INSERT INTO {} {}", quotedName(tableName_), row), values);
    // The execute above has opened the connection, so it is not null here. The id has to be read
    // before another insert on that connection replaces it.
    return connection()->lastInsertedRowId();
}

void PersistentTable::updateRow(SqlValue key, Assignments assignments) {
    // An UPDATE with an empty SET list is not valid SQL, and there is nothing to change.
    if (assignments.empty()) return;
    std::vector<std::string> columns;
    std::vector<SqlValue> values;
    for (auto& [column, value] : assignments) {
        columns.push_back(equalsParameter(column));
        values.push_back(std::move(value));
    }
    // The key goes last because its mark stands in WHERE: `name = ?, age = ? WHERE id = ?` takes
    // name, age, key.
    values.push_back(std::move(key));
    execute(fmt::format("UPDATE {} SET {} WHERE {}", quotedName(tableName_), fmt::join(columns, ", "),
                        equalsParameter(primaryKey_)),
            values);
}

void PersistentTable::deleteRow(SqlValue key) {
    execute(fmt::format("DELETE FROM {} WHERE {}", quotedName(tableName_), equalsParameter(primaryKey_)),
            {std::move(key)});
}

}  // namespace qz
