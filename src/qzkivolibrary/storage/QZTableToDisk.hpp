#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/storage/QZTableToDB.hpp"
#include "qzkivolibrary/storage/QZTableToDiskConfig.hpp"

namespace qz {

class QZTableToFile;

/// The library's table store. It writes through one back end, and notes in "QZTableToDiskMetadata.db" which
/// one, so that a read asks the back end that wrote last; failing that, it asks the fallbacks.
///
/// Every operation opens a database, so read a file once and keep it in memory.
class QZTableToDisk final : public TableStore {
public:
    /// Throws when the primary path names no back end.
    QZTableToDisk(QZTableToFile& jsonFiles, QZDB& db, const engine::Clock& clock, ErrorSink& errors,
                  const QZTableToDiskConfig& config, SaveWriter* writer = nullptr);
    QZTableToDisk(const QZTableToDisk&) = delete;
    QZTableToDisk& operator=(const QZTableToDisk&) = delete;
    ~QZTableToDisk() override;

private:
    struct Metadata : PersistentRecord<> {
        std::optional<std::string> filename{};
        std::optional<std::string> usedModulePath{};
    };

    std::optional<Json> readTable(const Location& location) override;
    void writeTable(const Json& table, const Location& location) override;
    bool writeTogether(const std::vector<TableWrite>& tables) override;
    void keepBeforeNextWrite(const Location& location) override;
    void setAsideNow(const Location& location) override;
    void forgetWritten() override { recorded_.clear(); }
    std::optional<Json> readGeneration(const Location& location, double& savedAt) override;

    /// Reads through a back end, noting its damage as this store's.
    [[nodiscard]] std::optional<Json> readFrom(TableStore& backEnd, const Location& location);
    [[nodiscard]] TableStore* backEndAt(std::string_view modulePath);
    [[nodiscard]] std::optional<std::string> lastUsedModulePath(const Location& location);
    [[nodiscard]] std::optional<Json> readWithSavedModule(const Location& location,
                                                          std::string_view modulePath);
    void recordPrimary(const Location& location);

    QZTableToFile& jsonFiles_;
    QZTableToDB tableDatabase_;
    PersistentClass<Metadata> metadata_;
    StoreDatabase metadataDatabase_;
    std::string primaryPath_;
    TableStore* primary_;
    std::vector<TableStore*> fallbacks_;
    std::set<Location>
        recorded_;  // files known to have the primary in their metadata: saves an opening a write
};

}  // namespace qz
