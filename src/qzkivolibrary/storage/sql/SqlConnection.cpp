#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace qz {
namespace {

/// The system's own way to files, as SQLite has it before ours is added.
sqlite3_vfs* systemVfs() {
    static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
    return system;
}

constexpr std::string_view kHandles = "/proc/self/fd/";

/// A name below a folder's handle, as the calls that take a folder and a name want it.
struct BelowHandle {
    int folder;
    /// "." for the folder itself.
    const char* name;
};

/// Where a path through a folder's handle leads: the handle, and the name of a file right below it. Any other
/// path gives nothing. The system would walk the handle's path at every call; the folder held is the same.
std::optional<BelowHandle> belowHandle(const char* path) {
    const std::string_view given(path);
    if (!given.starts_with(kHandles)) return std::nullopt;
    const std::string_view rest = given.substr(kHandles.size());
    const std::size_t slash = rest.find('/');
    const std::string_view number = rest.substr(0, slash);
    int folder = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), folder);
    if (error != std::errc{} || end != number.data() + number.size() || number.empty()) return std::nullopt;
    if (slash == std::string_view::npos) return BelowHandle{folder, "."};
    const char* name = path + kHandles.size() + slash + 1;
    if (*name == '\0' || std::strchr(name, '/') != nullptr) return std::nullopt;
    return BelowHandle{folder, name};
}

// SQLite's calls that name files, taken through the handle for a path that leads through one.

int openThrough(const char* path, int flags, int mode) {
    if (const auto below = belowHandle(path))
        return ::openat(below->folder, below->name, flags, static_cast<mode_t>(mode));
    return ::open(path, flags, static_cast<mode_t>(mode));  // by path: any other that SQLite names
}

int statThrough(const char* path, struct stat* status) {
    if (const auto below = belowHandle(path)) return ::fstatat(below->folder, below->name, status, 0);
    return ::stat(path, status);  // by path: any other that SQLite names
}

int lstatThrough(const char* path, struct stat* status) {
    if (const auto below = belowHandle(path))
        return ::fstatat(below->folder, below->name, status, AT_SYMLINK_NOFOLLOW);
    return ::lstat(path, status);  // by path: any other that SQLite names
}

int accessThrough(const char* path, int mode) {
    if (const auto below = belowHandle(path)) return ::faccessat(below->folder, below->name, mode, 0);
    return ::access(path, mode);  // by path: any other that SQLite names
}

int unlinkThrough(const char* path) {
    if (const auto below = belowHandle(path)) return ::unlinkat(below->folder, below->name, 0);
    return ::unlink(path);  // by path: any other that SQLite names
}

/// SQLite names a file by where its links lead. A path through a folder's handle leads to the folder held,
/// wherever it now is, and is kept as it is: its own journal is then made through the handle too, never in
/// a folder that has come to stand at the held one's path.
int keepHandlePaths(sqlite3_vfs* vfs, const char* name, int size, char* full) {
    const std::string_view given(name);
    if (!given.starts_with(kHandles)) return systemVfs()->xFullPathname(vfs, name, size, full);
    if (given.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(full, name, given.size() + 1);
    return SQLITE_OK;
}

/// A database that SQLite makes would take the mode that it gives new files, and its journals that of the
/// database: it is made first, empty and its owner's alone, which SQLite takes for a new database.
int openOwnersAlone(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    if (name != nullptr && (flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_CREATE) != 0) {
        const int made =
            openThrough(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
        if (made >= 0) ::close(made);
    }
    return systemVfs()->xOpen(vfs, name, file, flags, outFlags);
}

/// The system's calls that SQLite makes by name, each with its own way through a folder's handle. Set once,
/// as the program loads, before any connection could make one of them.
bool takeNamedCallsThroughHandles() {
    sqlite3_vfs* const system = systemVfs();
    if (system == nullptr || system->xSetSystemCall == nullptr) return false;
    const auto set = [&](const char* call, auto* through) {
        return system->xSetSystemCall(system, call, reinterpret_cast<sqlite3_syscall_ptr>(through)) ==
               SQLITE_OK;
    };
    return set("open", &openThrough) && set("stat", &statThrough) && set("lstat", &lstatThrough) &&
           set("access", &accessThrough) && set("unlink", &unlinkThrough);
}

[[maybe_unused]] const bool namedCallsTaken = takeNamedCallsThroughHandles();

/// The system's way to files, but for the name of a file reached through a folder's handle.
const char* handleVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs own = *systemVfs();
        own.zName = "qz-handles";
        own.pNext = nullptr;
        own.xFullPathname = keepHandlePaths;
        own.xOpen = openOwnersAlone;
        return own;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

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
        database_ = std::make_unique<SQLite::Database>(
            path.c_str(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, handleVfs());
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

        // Taken out of the kept ones while it runs, so that a statement run from `take` gets one of its own.
        std::unique_ptr<SQLite::Statement> prepared = takePrepared(statement);
        prepared->clearBindings();
        int position = 0;
        for (const SqlValue& value : values) std::visit(Binder{*prepared, ++position}, value);
        try {
            while (prepared->executeStep()) take(currentRow(*prepared));
        } catch (...) {
            (void)prepared->tryReset();  // a kept statement holds no lock meanwhile
            keepPrepared(statement, std::move(prepared));
            throw;
        }
        prepared->reset();
        keepPrepared(statement, std::move(prepared));
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode();
        throw SqlError(fmt::format("exec failed: {} - {}", code, sqlite3_errstr(code)), code);
    }
}

std::unique_ptr<SQLite::Statement> SqlConnection::takePrepared(const std::string& text) {
    if (auto kept = prepared_.extract(text)) return std::move(kept.mapped());
    return std::make_unique<SQLite::Statement>(*database_, text);
}

void SqlConnection::keepPrepared(const std::string& text, std::unique_ptr<SQLite::Statement> statement) {
    constexpr std::size_t kMostKept = 64;  // the stores run a dozen; more are texts made with their values
    if (prepared_.size() >= kMostKept) prepared_.clear();
    prepared_.try_emplace(text, std::move(statement));
}

void SqlConnection::checkWholePages() {
    const auto pageSize = std::get<std::int64_t>(run("PRAGMA page_size").at(0).at("page_size"));
    // The size of the file that SQLite has open.
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(database_->getHandle(), "main", SQLITE_FCNTL_FILE_POINTER,
                             static_cast<void*>(&file)) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr || file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        throw SqlError("database file size could not be read", SQLITE_IOERR);
    }
    if (size % pageSize != 0) {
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
