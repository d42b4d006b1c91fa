#include "qzkivolibrary/storage/StoreDatabase.hpp"

#include <fmt/format.h>

#include <exception>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"
#include "qzkivolibrary/storage/sql/PersistentTable.hpp"

namespace qz {
namespace {

constexpr int kBusyTimeout = 250;

/// SQLite counts a file of one byte as empty too.
bool isEmptyFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size <= 1;
}

}  // namespace

StoreDatabase::StoreDatabase(PersistentTable& table, Schema schema, engine::FileSystem& files,
                             ErrorSink& errors)
    : table_(table), schema_(schema), files_(files), errors_(errors) {}

bool StoreDatabase::exists(engine::Directory directory) const {
    return files_.exists(schema_.dbFilename, directory);
}

bool StoreDatabase::use(engine::Directory directory, std::string_view failure,
                        const std::function<void()>& work) {
    Outcome outcome = attempt(directory, failure, work);
    if (outcome == Outcome::Corrupt && setAside(directory)) outcome = attempt(directory, failure, work);
    return outcome == Outcome::Done;
}

StoreDatabase::Outcome StoreDatabase::attempt(engine::Directory directory, std::string_view failure,
                                              const std::function<void()>& work) {
    const std::filesystem::path path = files_.pathFor(schema_.dbFilename, directory);
    if (isEmptyFile(path)) {
        errors_.sendErrorHit(fmt::format("{}: database '{}' is empty", table_.name(), path.string()));
        return Outcome::Corrupt;
    }

    std::string_view openingStep = "establish_connection";
    try {
        if (!exists(directory)) create(directory);
        table_.establish_connection(path).setBusyTimeout(kBusyTimeout);
        openingStep = "execute sql_create";
        table_.execute(std::string(schema_.sql_create));
        table_.connection()->checkWholePages();
        openingStep = {};
        work();
        table_.close_connection();
        return Outcome::Done;
    } catch (const std::exception& error) {
        table_.close_connection();
        errors_.sendErrorHit(openingStep.empty() ? fmt::format("{}: {}", failure, error.what())
                                                 : fmt::format("{}: {} to '{}' failed: {}", table_.name(),
                                                               openingStep, path.string(), error.what()));
        const auto* sqlError = dynamic_cast<const SqlError*>(&error);
        return sqlError && sqlError->isCorruption() ? Outcome::Corrupt : Outcome::Failed;
    }
}

/// SQLite takes an empty file for a new database. Ours gets its name only once it has its table, so that an
/// empty one is known to have been cut short.
void StoreDatabase::create(engine::Directory directory) {
    const std::string draft = fmt::format("{}-new", schema_.dbFilename);
    files_.remove(draft, directory);
    // Left by a database that is gone, a journal would be rolled back into this one.
    files_.remove(fmt::format("{}-journal", schema_.dbFilename), directory);
    SqlConnection(files_.prepare(draft, directory), files_.isDurable()).run(std::string(schema_.sql_create));
    files_.rename(draft, schema_.dbFilename, directory);
}

bool StoreDatabase::setAside(engine::Directory directory) {
    try {
        setDamagedFileAside(files_, schema_.dbFilename, directory);
        return true;
    } catch (const engine::FileError& error) {
        errors_.sendErrorHit(
            fmt::format("{}: Failed to set the damaged database aside: {}", table_.name(), error.what()));
        return false;
    }
}

}  // namespace qz
