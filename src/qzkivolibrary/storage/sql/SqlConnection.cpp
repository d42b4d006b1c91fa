#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

namespace qz {
namespace {

struct Binder {
    void operator()(SqlNull) const { statement.bind(position); }
    void operator()(std::int64_t value) const { statement.bind(position, value); }
    void operator()(double value) const { statement.bind(position, value); }
    void operator()(const std::string& value) const { statement.bindNoCopy(position, value); }

    SQLite::Statement& statement;
    int position;
};

SqlRow currentRow(SQLite::Statement& statement) {
    SqlRow row;
    for (int index = 0; index < statement.getColumnCount(); ++index) {
        const SQLite::Column column = statement.getColumn(index);
        const char* name = statement.getColumnName(index);
        if (column.isInteger()) {
            row.emplace(name, std::int64_t{column.getInt64()});
        } else if (column.isFloat()) {
            row.emplace(name, column.getDouble());
        } else if (!column.isNull()) {
            row.emplace(name, column.getString());
        }
    }
    return row;
}

}  // namespace

bool SqlError::isCorruption() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

SqlConnection::SqlConnection(const std::filesystem::path& path, bool durable) : mustTurnSyncOff_(!durable) {
    try {
        database_ =
            std::make_unique<SQLite::Database>(path.c_str(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode();
        throw SqlError(
            fmt::format("Failed to establish_connection: Code: {}, Message: {}", code, error.what()), code);
    }
}

SqlConnection::~SqlConnection() = default;

void SqlConnection::setBusyTimeout(int milliseconds) {
    database_->setBusyTimeout(milliseconds);
}

std::vector<SqlRow> SqlConnection::run(const std::string& statement, const std::vector<SqlValue>& values) {
    std::vector<SqlRow> rows;
    step(statement, values, [&](SqlRow row) { rows.push_back(std::move(row)); });
    return rows;
}

void SqlConnection::forEachRow(const std::string& statement, const std::function<void(SqlRow)>& take) {
    step(statement, {}, take);
}

void SqlConnection::step(const std::string& statement, const std::vector<SqlValue>& values,
                         const std::function<void(SqlRow)>& take) {
    try {
        // The pragma reads the file, so it waits for the first statement, whose failure it then is.
        if (mustTurnSyncOff_) database_->exec("PRAGMA synchronous = OFF");
        mustTurnSyncOff_ = false;

        SQLite::Statement prepared(*database_, statement);
        int position = 0;
        for (const SqlValue& value : values) std::visit(Binder{prepared, ++position}, value);
        while (prepared.executeStep()) take(currentRow(prepared));
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode();
        throw SqlError(fmt::format("exec failed: {} - {}", code, sqlite3_errstr(code)), code);
    }
}

void SqlConnection::checkWholePages() {
    const auto pageSize = std::get<std::int64_t>(run("PRAGMA page_size").at(0).at("page_size"));
    if (std::filesystem::file_size(database_->getFilename()) % static_cast<std::uintmax_t>(pageSize) != 0) {
        throw SqlError("database file is cut short", SQLITE_CORRUPT);
    }
}

int SqlConnection::changes() const {
    return database_->getChanges();
}

std::int64_t SqlConnection::lastInsertedRowId() const {
    return database_->getLastInsertRowid();
}

}  // namespace qz
