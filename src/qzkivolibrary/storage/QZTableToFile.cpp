#include "qzkivolibrary/storage/QZTableToFile.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"
#include "qzkivolibrary/storage/Digests.hpp"

namespace qz {
namespace {

using engine::FileError;
using engine::FileOperation;

constexpr int kWriteAttempts = 3;
// Past this size, the record of digests is written anew with the last few of each file.
constexpr std::size_t kRecordLimit = 16384;
constexpr std::size_t kDigestsKept = 4;

/// Of the digests written, oldest first, those of which the file may hold one: the last, or the one
/// before when a kill came before its rename.
std::vector<std::uint32_t> lastOf(const std::vector<std::uint32_t>& digests, std::size_t count,
                                  std::size_t skipped = 0) {
    if (digests.size() <= skipped) return {};
    const auto end = digests.end() - static_cast<std::ptrdiff_t>(skipped);
    const auto size = static_cast<std::size_t>(end - digests.begin());
    return {end - static_cast<std::ptrdiff_t>(std::min(count, size)), end};
}

Location generationOf(const Location& location) {
    return {location.fileName + "-previous", location.directory};
}

void report(ErrorSink& errors, std::string_view failedTo, const FileError& error) {
    errors.sendErrorHit(fmt::format("QZTableToFile: Failed to {}. Code {}, Reason: {}", failedTo,
                                    error.code(), error.reason()));
}

std::string writeStep(FileOperation operation, std::string_view fileName) {
    switch (operation) {
        case FileOperation::Open: return fmt::format("open '{}' as 'w'", fileName);
        case FileOperation::Close: return fmt::format("close file '{}' after write", fileName);
        default: return fmt::format("write to file '{}'", fileName);
    }
}

}  // namespace

QZTableToFile::QZTableToFile(engine::FileSystem& files, ErrorSink& errors, SaveWriter* writer)
    : TableStore("QZTableToFile", errors, writer), files_(files) {}

QZTableToFile::~QZTableToFile() {
    settleWrites();  // while the writes can still reach this store
}

std::optional<std::string> QZTableToFile::readContentsOfFile(const Location& location) {
    settleWrites();
    return readText(location);
}

std::optional<std::string> QZTableToFile::readText(const Location& location) {
    const auto closeFailed = [&](const FileError& error) {
        report(errors(), fmt::format("close file '{}' after read", location.fileName), error);
    };
    try {
        return files_.readIfPresent(location.fileName, location.directory, closeFailed);
    } catch (const FileError& error) {
        keepBeforeNextWrite(location);
        unopened_.insert(location);
        noteDamagedRead();
        report(errors(), fmt::format("read '{}'", location.fileName), error);
        return std::nullopt;
    }
}

bool QZTableToFile::holds(const Location& location) {
    settleWrites();
    return files_.exists(location.fileName, location.directory);
}

std::optional<Json> QZTableToFile::readTable(const Location& location) {
    const auto text = readText(location);
    if (!text) {
        // A save that is gone while its generation is there, or that the record says was written, was
        // deleted, not never written: unless its first write was cut short before the rename, which leaves
        // its draft.
        const bool cutShort = files_.exists(location.fileName + "-new", location.directory);
        if (hasGeneration(location) || (!cutShort && !digestsOf(location).empty())) noteDamagedRead();
        return std::nullopt;
    }
    // A kill may come between the last line and its rename. The first line recorded of a file that an
    // earlier build wrote is that file's own, so whatever a kill leaves matches one of the last two.
    // A mismatch is reported as damage, which keeps the file aside before the next write.
    const auto digests = digestsOf(location);
    const Soundness soundness = soundnessOf(*text, lastOf(digests, 2));
    noteSoundness(soundness);
    // A file that is the write before the last line has that line taken back before the next is written, so
    // that a second such kill leaves it one of the last two still.
    if (soundness == Soundness::Sound && digestOf(*text) != digests.back())
        unrenamed_.insert_or_assign(location, digests.back());
    auto table = decode(*text, location.fileName);
    unopened_.erase(location);
    if (table) {
        damaged_.erase(location);
    } else {
        keepBeforeNextWrite(location);
        noteDamagedRead();
    }
    return table;
}

std::optional<Json> QZTableToFile::readGeneration(const Location& location, double& savedAt) {
    const Location generation = generationOf(location);
    try {
        const auto text = files_.readIfPresent(generation.fileName, generation.directory);
        // The generation was the file before the last write: it holds one of the digests before the last.
        // A generation older than the record is read as it is.
        if (text && soundnessOf(*text, lastOf(digestsOf(location), 3, 1)) == Soundness::Damaged)
            return std::nullopt;
        auto table = text ? tryDecodeJson(*text) : std::nullopt;
        if (!table || table->is_null()) return std::nullopt;
        savedAt = files_.modifiedAt(generation.fileName, generation.directory).value_or(0);
        return table;
    } catch (const FileError& error) {
        report(errors(), fmt::format("read '{}'", generation.fileName), error);
        return std::nullopt;
    }
}

void QZTableToFile::writeTable(const Json& table, const Location& location) {
    const std::string text = encodeJson(table);
    const Location draft{location.fileName + "-new", location.directory};
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if (writeDraft(text, draft)) {
            clearFailedWrite();
            if (!record(location, text)) return;
            // Left in place, the file is the write before the one just recorded.
            if (!putInPlace(draft, location)) unrenamed_.insert_or_assign(location, digestOf(text));
            return;
        }
    }
}

void QZTableToFile::keepBeforeNextWrite(const Location& location) {
    damaged_.insert(location);
}

bool QZTableToFile::hasGeneration(const Location& location) {
    const Location generation = generationOf(location);
    return files_.exists(generation.fileName, generation.directory);
}

void QZTableToFile::setAsideNow(const Location& location) {
    // What could not be opened may read well later: it is set aside only before its next write.
    if (unopened_.contains(location)) return;
    damaged_.insert(location);
    if (!setAsideIfDamaged(location)) return;
    const Location generation = generationOf(location);
    try {
        setDamagedFileAside(files_, generation.fileName, generation.directory);
    } catch (const FileError& error) {
        report(errors(), fmt::format("rename '{0}' to '{0}-damaged'", generation.fileName), error);
        return;
    }
    // The file now reads as never written, and its loss is not told again.
    std::ignore = record(location, std::nullopt);
}

std::vector<std::uint32_t> QZTableToFile::digestsOf(const Location& location) {
    try {
        const auto text = files_.readIfPresent(kDigestsName, location.directory);
        return text ? DigestLog(*text).of(location.fileName) : std::vector<std::uint32_t>{};
    } catch (const FileError& error) {
        report(errors(), fmt::format("read '{}'", kDigestsName), error);
        return {};
    }
}

std::string QZTableToFile::replacedLine(const Location& location) {
    try {
        const auto closeFailed = [&](const FileError& error) {
            report(errors(), fmt::format("close file '{}' after read", location.fileName), error);
        };
        const auto replaced = files_.readIfPresent(location.fileName, location.directory, closeFailed);
        return replaced ? DigestLog::written(location.fileName, digestOf(*replaced)) : std::string();
    } catch (const FileError& error) {
        // Without its line, what a kill leaves in place reads as damaged, and is read from its generation.
        report(errors(), fmt::format("read '{}'", location.fileName), error);
        return {};
    }
}

bool QZTableToFile::record(const Location& location, const std::optional<std::string>& bytes) {
    const std::string& name = location.fileName;
    try {
        std::string lines = bytes ? DigestLog::written(name, digestOf(*bytes)) : DigestLog::setAside(name);
        // Once a run, and when it has grown long, the record is read and written anew: so is one that a
        // kill cut short in a line, or whose damage lost it.
        // So is one whose last line for the file is of a write that never came to its rename.
        auto kept = records_.find(location.directory);
        const auto unrenamed = unrenamed_.find(location);
        const bool withdrawing = unrenamed != unrenamed_.end();
        if (kept == records_.end() || kept->second.size + lines.size() > kRecordLimit || withdrawing) {
            const auto text = files_.readIfPresent(kDigestsName, location.directory).value_or("");
            DigestLog log(text);
            if (withdrawing) log.withdraw(name, unrenamed->second);
            Record fresh{.size = text.size(), .names = log.names()};
            if (!log.isSound() || text.size() + lines.size() > kRecordLimit || withdrawing) {
                const std::string compacted = log.compacted(kDigestsKept);
                files_.replace(kDigestsName, location.directory, compacted);
                fresh.size = compacted.size();
            }
            kept = records_.insert_or_assign(location.directory, std::move(fresh)).first;
        }
        // The first write recorded of a file that is there (an earlier build's, or one whose record was
        // lost) records that file first: a kill before the rename leaves it in place, and it must not then
        // read as damaged. A file found damaged is set aside before the rename, and is not recorded.
        if (bytes && !kept->second.names.contains(name) && !damaged_.contains(location))
            lines.insert(0, replacedLine(location));
        files_.append(kDigestsName, location.directory, lines);
        if (withdrawing) unrenamed_.erase(unrenamed);
        kept->second.size += lines.size();
        if (bytes) {
            kept->second.names.insert(name);
        } else {
            kept->second.names.erase(name);
        }
        return true;
    } catch (const FileError& error) {
        report(errors(), writeStep(error.operation(), kDigestsName), error);
        // The lines were handed over whole before a close failed: the next read finds them.
        if (error.operation() == FileOperation::Close) return true;
        // A file whose digest is not recorded would read as damaged: it is not put in place.
        noteFailedWrite(refusesWrites(error.code()));
        records_.erase(location.directory);
        return false;
    }
}

std::optional<Json> QZTableToFile::adoptDefault(const Location& location, const Location& defaultFile) {
    const auto text = readText(defaultFile);
    if (!text) return std::nullopt;
    if (setAsideIfDamaged(location) && record(location, text)) std::ignore = writeText(*text, location);
    return decode(*text, defaultFile.fileName, "Default file");
}

/// Answers whether the file is worth reading back. After a failed sync it is not: it would read back well
/// from memory, whatever the disk holds.
bool QZTableToFile::writeText(std::string_view text, const Location& location) {
    try {
        files_.write(location.fileName, location.directory, text);
        return true;
    } catch (const FileError& error) {
        report(errors(), writeStep(error.operation(), location.fileName), error);
        noteFailedWrite(refusesWrites(error.code()));
        return error.operation() == FileOperation::Write || error.operation() == FileOperation::Close;
    }
}

bool QZTableToFile::writeDraft(std::string_view text, const Location& draft) {
    if (writeText(text, draft)) {
        // Comparing is both cheaper and stricter than decoding.
        const auto readBack = readText(draft);
        if (readBack == text) return true;
        noteFailedWrite(false);
        if (readBack) {
            errors().sendErrorHit(
                fmt::format("QZTableToFile: File '{}' is not a JSON file.", draft.fileName));
        }
    }
    try {
        files_.remove(draft.fileName, draft.directory);
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch)
        // Nothing reads a leftover draft, and the next write reuses it.
    }
    return false;
}

bool QZTableToFile::putInPlace(const Location& draft, const Location& location) {
    if (!setAsideIfDamaged(location)) return false;
    if (files_.exists(location.fileName, location.directory)) {
        const Location generation = generationOf(location);
        try {
            files_.keepAs(location.fileName, generation.fileName, location.directory);
        } catch (const FileError& error) {
            // The save itself can still be written.
            report(errors(), fmt::format("keep '{}' as '{}'", location.fileName, generation.fileName), error);
        }
    }
    try {
        files_.rename(draft.fileName, location.fileName, location.directory);
        return true;
    } catch (const FileError& error) {
        report(errors(), fmt::format("rename '{}'", draft.fileName), error);
        noteFailedWrite(refusesWrites(error.code()));
        return error.operation() == FileOperation::Sync;  // only the folder's sync after the rename failed
    }
}

bool QZTableToFile::setAsideIfDamaged(const Location& location) {
    if (!damaged_.contains(location)) return true;
    try {
        setDamagedFileAside(files_, location.fileName, location.directory);
    } catch (const FileError& error) {
        report(errors(), fmt::format("rename '{0}' to '{0}-damaged'", location.fileName), error);
        noteFailedWrite(refusesWrites(error.code()));
        return false;
    }
    damaged_.erase(location);
    return true;
}

}  // namespace qz
