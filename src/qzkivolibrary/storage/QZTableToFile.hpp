#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "qzkivolibrary/storage/TableStore.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

/// Keeps each table as one JSON file. A write goes to "<name>-new", which is read back and then renamed over
/// the stored file, in up to three attempts. The file that it replaces, unless it was found damaged, keeps a
/// second name, "<name>-previous": its last good generation. Nothing is cached.
class QZTableToFile final : public TableStore {
public:
    static constexpr std::string_view kPath = "qzkivolibrary.QZTableToFile";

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
    void putInPlace(const Location& draft, const Location& location);
    [[nodiscard]] bool setAsideIfDamaged(const Location& location);

    engine::FileSystem& files_;
    std::set<Location> damaged_;   // the files whose last read failed
    std::set<Location> unopened_;  // the files whose last read could not open them
};

}  // namespace qz
