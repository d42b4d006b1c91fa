#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/storage/TableStore.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

/// Keeps each table as one JSON file. A write goes to "<name>-new", which is read back and then renamed over
/// the stored file, in up to three attempts. The file that it replaces, unless it was found damaged, keeps a
/// second name, "<name>-previous": its last good generation. Nothing is cached.
///
/// Before a file is renamed into place, the digest of its bytes is added to a record beside the saves,
/// `kDigestsName`, so that a read tells the bytes that were written from damaged ones.
class QZTableToFile final : public TableStore {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZTableToFile";
    static constexpr std::string_view kDigestsName = "QZTableToFileDigests.log";

    QZTableToFile(engine::FileSystem& files, ErrorSink& errors, SaveWriter* writer = nullptr);
    QZTableToFile(const QZTableToFile&) = delete;
    QZTableToFile& operator=(const QZTableToFile&) = delete;
    ~QZTableToFile() override;

    /// The file's whole text. Only a missing file gives nothing without an error event.
    [[nodiscard]] std::optional<std::string> readContentsOfFile(const Location& location);
    /// Whether the file is there, sound or not.
    [[nodiscard]] bool holds(const Location& location);

private:
    [[nodiscard]] std::optional<std::string> readText(const Location& location);
    std::optional<Json> readTable(const Location& location) override;
    void writeTable(const Json& table, const Location& location) override;
    void keepBeforeNextWrite(const Location& location) override;
    void setAsideNow(const Location& location) override;
    [[nodiscard]] bool hasGeneration(const Location& location);
    std::optional<Json> readGeneration(const Location& location, double& savedAt) override;
    std::optional<Json> adoptDefault(const Location& location, const Location& defaultFile) override;

    [[nodiscard]] bool writeText(std::string_view text, const Location& location);
    [[nodiscard]] bool writeDraft(std::string_view text, const Location& draft);
    /// Answers whether the draft took the file's place.
    [[nodiscard]] bool putInPlace(const Location& draft, const Location& location);
    [[nodiscard]] bool setAsideIfDamaged(const Location& location);
    /// The digests recorded for the file's writes, oldest first.
    [[nodiscard]] std::vector<std::uint32_t> digestsOf(const Location& location);
    /// The line that records the digest of the file in place, or nothing when there is none to read.
    [[nodiscard]] std::string replacedLine(const Location& location);
    /// Adds to the record of digests the digest of the `bytes` written, or without them that the file is
    /// set aside, and answers whether it is there.
    [[nodiscard]] bool record(const Location& location, const std::optional<std::string>& bytes);

    engine::FileSystem& files_;
    std::set<Location> damaged_;   // the files whose last read failed
    std::set<Location> unopened_;  // the files whose last read could not open them
    /// The files read as the write before their last recorded one, which never came to its rename: the
    /// digest of that last one.
    std::map<Location, std::uint32_t> unrenamed_;
    /// The record of digests in a directory, as this store last wrote it.
    struct Record {
        std::size_t size = 0;
        std::set<std::string, std::less<>> names;  // that have a digest recorded
    };
    std::map<engine::Directory, Record> records_;
};

}  // namespace qz
