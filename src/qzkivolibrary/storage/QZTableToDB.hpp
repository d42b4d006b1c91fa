#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/storage/StoreDatabase.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/storage/sql/PersistentClass.hpp"

namespace engine {
class Clock;
}

namespace qz {

/// Keeps each table as JSON text in one row of its directory's "tables.db". The row that a write replaces,
/// when it was sound, goes in the same transaction to the row "<name>-previous", as
/// `{"savedAt": …, "table": …}`: its last good generation, and when it was replaced. Tables written together
/// are one transaction.
///
/// The same transaction records in the row "<name>-digest" the digests of the bytes that the save and its
/// generation then hold, so that a read tells the bytes that were written from damaged ones.
class QZTableToDB final : public TableStore {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZTableToDB";

    /// A generation's `savedAt` is the wall time of `clock`.
    QZTableToDB(QZDB& db, const engine::Clock& clock, ErrorSink& errors);

    [[nodiscard]] bool hasDatabase(engine::Directory directory) const { return database_.exists(directory); }
    /// Whether there is a row for the file, sound or not; true when the database cannot be searched.
    [[nodiscard]] bool holds(const Location& location);

private:
    struct Row : PersistentRecord<> {
        std::optional<std::string> file{};
        std::optional<std::string> content{};
    };

    std::optional<Json> readTable(const Location& location) override;
    void writeTable(const Json& table, const Location& location) override;
    bool writeTogether(const std::vector<TableWrite>& tables) override;
    void keepBeforeNextWrite(const Location& location) override;
    void setAsideNow(const Location& location) override;
    [[nodiscard]] bool hasGenerationRow(const Location& location);
    std::optional<Json> readGeneration(const Location& location, double& savedAt) override;

    [[nodiscard]] std::optional<Row> findRow(const std::string& fileName);
    /// The digests that the row "<name>-digest" records of the save and of its generation, when it is
    /// sound. Within a use of the database.
    struct Digests {
        std::optional<std::uint32_t> save;
        std::optional<std::uint32_t> generation;
    };
    [[nodiscard]] Digests recordedDigests(const std::string& fileName);
    [[nodiscard]] static Digests digestsIn(const std::optional<Row>& recorded);
    /// Writes `digests` into the row "<name>-digest", found before as `recorded`.
    void recordDigests(const std::string& fileName, std::optional<Row> recorded, const Digests& digests);
    /// Whether the row's digest is recorded as `text`'s, beside a generation that matches its own.
    [[nodiscard]] bool isRecorded(const std::string& fileName, const std::string& text);
    [[nodiscard]] bool hasSoundGeneration(const std::string& fileName);
    /// Within a transaction: replaces the row's content by `text`, keeping what it held as the generation,
    /// or as a damaged copy.
    void saveRow(Row row, std::string text, const Location& location);
    void copyToDamagedRow(const Row& row);

    const engine::Clock& clock_;
    PersistentClass<Row> rows_;
    StoreDatabase database_;
    std::set<Location> damaged_;  // the files whose row must be copied before it is overwritten
};

}  // namespace qz
