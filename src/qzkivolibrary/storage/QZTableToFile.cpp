#include "qzkivolibrary/storage/QZTableToFile.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"

namespace qz {
namespace {

using engine::FileError;
using engine::FileOperation;

constexpr int kWriteAttempts = 3;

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
        // A save that is gone while its generation is there was deleted, not never written.
        if (hasGeneration(location)) noteDamagedRead();
        return std::nullopt;
    }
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
            return putInPlace(draft, location);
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
    }
}

std::optional<Json> QZTableToFile::adoptDefault(const Location& location, const Location& defaultFile) {
    const auto text = readText(defaultFile);
    if (!text) return std::nullopt;
    if (setAsideIfDamaged(location)) std::ignore = writeText(*text, location);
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

void QZTableToFile::putInPlace(const Location& draft, const Location& location) {
    if (!setAsideIfDamaged(location)) return;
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
    } catch (const FileError& error) {
        report(errors(), fmt::format("rename '{}'", draft.fileName), error);
        noteFailedWrite(refusesWrites(error.code()));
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
