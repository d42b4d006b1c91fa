#include "qzkivolibrary/storage/TableStore.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/SaveWriter.hpp"

namespace qz {

TableStore::TableStore(std::string_view moduleName, ErrorSink& errors, SaveWriter* writer)
    : moduleName_(moduleName), errors_(writer ? writer->errors() : errors), writer_(writer) {}

TableStore::~TableStore() = default;

std::optional<Json> TableStore::read(const Location& location) {
    settleWrites();
    return readTable(location);
}

std::optional<Json> TableStore::read(const Location& location, const Location& defaultFile) {
    settleWrites();
    if (auto table = readTable(location)) return table;
    return adoptDefault(location, defaultFile);
}

void TableStore::write(Json table, const Location& location) {
    check(!table.is_null(), "ERROR : {} : write - table to write is nil!", moduleName_);
    if (!writer_ || writer_->writesAtOnce()) return writeNow(table, location);
    auto kept = std::make_shared<const Json>(std::move(table));
    if (location.directory == engine::Directory::Documents) latest_.insert_or_assign(location, kept);
    writer_->post([this, kept = std::move(kept), location] { writeNow(*kept, location); });
}

void TableStore::settleWrites() {
    if (writer_) writer_->settle();
}

void TableStore::writeAgain() {
    if (!writer_) return;
    writer_->post([this] { forgetWritten(); });
    for (const auto& [location, table] : latest_) {
        writer_->post([this, table, location] { writeNow(*table, location); });
    }
}

void TableStore::writeNow(const Json& table, const Location& location) {
    repeats_.setWriting(true);
    const struct Done {
        RepeatedErrors& repeats;
        ~Done() { repeats.setWriting(false); }
    } done{repeats_};
    refused_.erase(location);
    attempt(table, location);
    if (failure_) return;
    // The disk took this one, so it may have room again for what it refused before. The outcome stays this
    // write's.
    for (const auto& [earlier, earlierTable] : std::exchange(refused_, {})) attempt(earlierTable, earlier);
    failure_.reset();
}

void TableStore::attempt(const Json& table, const Location& location) {
    failure_.reset();
    writeTable(table, location);
    const WriteOutcome outcome = failure_.value_or(WriteOutcome::Saved);
    if (outcome == WriteOutcome::Refused) refused_.insert_or_assign(location, table);
    if (outcome == WriteOutcome::Saved) repeats_.clear();
    if (!writer_) return written.dispatch(location, outcome);
    writer_->tell([this, location, outcome] { written.dispatch(location, outcome); });
}

void TableStore::readEntries(const Location& location,
                             const std::function<void(const std::string&, const Json&)>& take) {
    settleWrites();
    inspect(location, [&](const Json& table) {
        std::string firstFailure;
        for (const auto& [key, value] : asRecord(table).items()) {
            try {
                take(key, value);
            } catch (const std::exception& error) {
                if (firstFailure.empty()) firstFailure = fmt::format("'{}': {}", key, error.what());
            }
        }
        if (!firstFailure.empty()) throw JsonError(firstFailure);
    });
}

void TableStore::reportDamaged(const Location& location, std::string_view reason) {
    settleWrites();
    keepBeforeNextWrite(location);
    errors_.sendErrorHit(fmt::format("{}: File '{}' does not hold what was expected: {}", moduleName_,
                                     location.fileName, reason));
}

std::optional<Json> TableStore::decode(std::string_view text, std::string_view fileName,
                                       std::string_view noun) const {
    if (auto table = tryDecodeJson(text); table && !table->is_null()) return table;
    errors_.sendErrorHit(fmt::format("{}: {} '{}' is not a JSON file.", moduleName_, noun, fileName));
    return std::nullopt;
}

void TableStore::noteFailedWrite(bool refused) {
    if (refused || !failure_) failure_ = refused ? WriteOutcome::Refused : WriteOutcome::Failed;
}

void TableStore::RepeatedErrors::clear() {
    const std::scoped_lock lock(mutex_);
    told_.clear();
}

void TableStore::RepeatedErrors::onErrorHit(std::string_view description, std::string_view traceback) {
    if (writing_) {
        std::string kind;
        bool quoted = false;
        for (const char c : description) {
            if (c == '\'') quoted = !quoted;
            if (!quoted) kind += c;
        }
        const std::scoped_lock lock(mutex_);
        if (!told_.insert(std::move(kind)).second) return;
    }
    passErrorHit(errors_, description, traceback);
}

void TableStore::RepeatedErrors::onSafeCallError(std::string_view message, std::string_view traceback) {
    passSafeCallError(errors_, message, traceback);
}

bool refusesWrites(int errorNumber) {
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EACCES || errorNumber == EPERM ||
           errorNumber == EROFS;
}

void TableStore::checkWritable(const Location& location) {
    check(location.directory != engine::Directory::Resources, "Can't write to ResourceDirectory");
}

std::optional<Json> TableStore::adoptDefault(const Location& location, const Location& defaultFile) {
    auto table = readTable(defaultFile);
    if (table) writeTable(*table, location);
    return table;
}

void TableStore::inspect(const Location& location, const std::function<void(const Json&)>& inspector) {
    settleWrites();
    const auto table = readTable(location);
    if (!table) return;
    try {
        inspector(*table);
        if (writer_ && location.directory == engine::Directory::Documents && !latest_.contains(location))
            latest_.emplace(location, std::make_shared<const Json>(*table));
    } catch (const std::exception& error) {
        reportDamaged(location, error.what());
    }
}

}  // namespace qz
