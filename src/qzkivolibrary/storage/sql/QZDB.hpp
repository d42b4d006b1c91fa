#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/Directory.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

class SqlConnection;

/// What the record classes share: one connection per database file, their names, and the library's data
/// database.
class QZDB {
public:
    static constexpr std::string_view kFileName = "data.db";

    explicit QZDB(engine::FileSystem& files);
    ~QZDB();

    [[nodiscard]] engine::FileSystem& files() const { return files_; }
    /// Where the data database is.
    [[nodiscard]] std::filesystem::path path() const;
    /// Replaces the data database by a copy of a file, and answers whether it could.
    bool copyDefaultDB(engine::Directory srcFolder, std::string_view srcFile);

    /// The connection to `path`, opened if need be.
    SqlConnection& connect(const std::filesystem::path& path);
    /// Null unless it is open.
    [[nodiscard]] SqlConnection* connection(const std::filesystem::path& path) const;
    void disconnect(const std::filesystem::path& path);

    /// When set, is told "#" and the text of each statement that a record class is about to run.
    std::function<void(std::string_view mark, std::string_view statement)> trace;

private:
    friend class PersistentTable;

    engine::FileSystem& files_;
    // The stores' writer opens its databases on its own thread: each database is used by one thread at a
    // time, but the map is shared.
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<SqlConnection>> connections_;
    std::set<std::string> classNames_;
};

}  // namespace qz
