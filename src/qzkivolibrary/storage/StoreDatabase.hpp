#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/Directory.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

class ErrorSink;
class PersistentTable;

/// One of the table store's two databases. Each directory has its own file of it, which is open only for the
/// length of an operation.
class StoreDatabase {
public:
    struct Schema {
        std::string_view dbFilename;
        /// The one table that `sql_create` makes.
        std::string_view tableName;
        std::string_view sql_create;
        /// The same table without its constraints, for reading the rows of a file whose own description of
        /// the table is damaged.
        std::string_view sql_bare;
    };

    StoreDatabase(PersistentTable& table, Schema schema, engine::FileSystem& files, ErrorSink& errors);

    [[nodiscard]] bool exists(engine::Directory directory) const;

    /// Opens the directory's database, runs `work` and closes it; answers whether `work` ran to its end.
    /// What `work` throws is sent as the error event "<failure>: <error>". The first opening in a directory
    /// checks the whole file. A corrupt one is reported and renamed to "<name>-damaged", and `work` then runs
    /// on a new one, rebuilt from every row that could still be read.
    bool use(engine::Directory directory, std::string_view failure, const std::function<void()>& work);
    /// Whether the directory's file was found damaged since the start, and rebuilt: a row missing from it
    /// may have been lost.
    [[nodiscard]] bool wasRebuilt(engine::Directory directory) const { return rebuilt_.contains(directory); }
    /// Whether the last `use` that failed met a full disk, or one that it may not write to.
    [[nodiscard]] bool lastFailureWasRefusal() const { return lastFailureRefused_; }

private:
    enum class Outcome { Done, Failed, Corrupt };

    [[nodiscard]] Outcome attempt(engine::Directory directory, std::string_view failure,
                                  const std::function<void()>& work);
    void create(engine::Directory directory);
    /// Answers the name that the file now has, or nothing when it could not be renamed.
    [[nodiscard]] std::optional<std::string> setAside(engine::Directory directory);
    void rebuild(engine::Directory directory, const std::string& damagedName);
    /// Reads the rows of a copy whose schema cannot be read, by giving the copy of it a sound one.
    void readWithoutSchema(engine::Directory directory, const std::string& damagedName,
                           std::map<std::int64_t, SqlRow>& rows);
    /// Sets aside a journal that is no file, on which SQLite would wait or fail.
    void setAsideOddJournal(engine::Directory directory);
    /// Sets aside a write-ahead log, which the store never makes, before SQLite could apply it.
    void setAsideWriteAheadLog(engine::Directory directory);
    /// Throws, as for corruption, unless SQLite finds the file sound.
    static void checkIntegrity(SqlConnection& connection);
    /// The same, unless the table is described as it was made.
    void checkSchema(SqlConnection& connection) const;

    PersistentTable& table_;
    Schema schema_;
    engine::FileSystem& files_;
    ErrorSink& errors_;
    std::set<engine::Directory> checked_;
    std::set<engine::Directory> rebuilt_;
    bool lastFailureRefused_ = false;
};

}  // namespace qz
