/*
 * Keeps the open connections in a map keyed by the path's text, so that callers naming the same
 * path share one, and replaces the data database file. The mutex guards the map, not the use of
 * the connections in it.
 */
#include "qzkivolibrary/storage/sql/QZDB.hpp"

#include <mutex>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace qz {

QZDB::QZDB(engine::FileSystem& files) : files_(files) {}

QZDB::~QZDB() = default;

std::filesystem::path QZDB::path() const {
    return files_.pathFor(kFileName, engine::Directory::Documents);
}

bool QZDB::copyDefaultDB(engine::Directory srcFolder, std::string_view srcFile) {
    try {
        // Read before the connection is closed, so a source that cannot be read leaves the open
        // database as it was.
        const std::string contents = files_.read(srcFile, srcFolder);
        disconnect(path());  // an open connection would go on with the file that is being replaced
        files_.replace(kFileName, engine::Directory::Documents, contents);
        return true;
    } catch (const engine::FileError&) {
        return false;
    }
}

SqlConnection& QZDB::connect(const std::filesystem::path& path) {
    if (SqlConnection* open = connection(path)) return *open;
    auto opened = std::make_unique<SqlConnection>(path, files_.isDurable());
    const std::scoped_lock lock(mutex_);
    // If another thread has stored a connection for this path meanwhile, emplace keeps that one
    // and the new one is dropped.
    return *connections_.emplace(path.string(), std::move(opened)).first->second;
}

SqlConnection* QZDB::connection(const std::filesystem::path& path) const {
    const std::scoped_lock lock(mutex_);
    const auto found = connections_.find(path.string());
    return found == connections_.end() ? nullptr : found->second.get();
}

void QZDB::disconnect(const std::filesystem::path& path) {
    // Declared before the lock, so it is destroyed after the unlock, and closing the database does
    // not hold up other threads.
    std::unique_ptr<SqlConnection> closing;
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(path.string()); found != connections_.end()) {
        closing = std::move(found->second);
        connections_.erase(found);
    }
}

}  // namespace qz
