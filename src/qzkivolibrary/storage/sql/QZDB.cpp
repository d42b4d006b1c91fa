#include "qzkivolibrary/storage/sql/QZDB.hpp"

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
    return *connections_.emplace(path.string(), std::move(opened)).first->second;
}

SqlConnection* QZDB::connection(const std::filesystem::path& path) const {
    const auto found = connections_.find(path.string());
    return found == connections_.end() ? nullptr : found->second.get();
}

void QZDB::disconnect(const std::filesystem::path& path) {
    connections_.erase(path.string());
}

}  // namespace qz
