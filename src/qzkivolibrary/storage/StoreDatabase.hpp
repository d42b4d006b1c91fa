#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/Directory.hpp"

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
        std::string_view sql_create;
    };

    StoreDatabase(PersistentTable& table, Schema schema, engine::FileSystem& files, ErrorSink& errors);

    [[nodiscard]] bool exists(engine::Directory directory) const;

    /// Opens the directory's database, runs `work` and closes it; answers whether `work` ran to its end.
    /// What `work` throws is sent as the error event "<failure>: <error>". A corrupt file is reported and
    /// renamed to "<name>-damaged", and `work` then runs on a new one.
    bool use(engine::Directory directory, std::string_view failure, const std::function<void()>& work);

private:
    enum class Outcome { Done, Failed, Corrupt };

    [[nodiscard]] Outcome attempt(engine::Directory directory, std::string_view failure,
                                  const std::function<void()>& work);
    void create(engine::Directory directory);
    [[nodiscard]] bool setAside(engine::Directory directory);

    PersistentTable& table_;
    Schema schema_;
    engine::FileSystem& files_;
    ErrorSink& errors_;
};

}  // namespace qz
