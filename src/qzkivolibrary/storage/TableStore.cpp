#include "qzkivolibrary/storage/TableStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/SaveWriter.hpp"

namespace qz {
namespace {

/// Decodes text that this program wrote, which never names a key twice in a record: a record that does is
/// damage.
std::optional<Json> decodeSaved(std::string_view text) {
    std::vector<std::set<std::string>> keysOfOpenRecords;
    bool repeated = false;
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysOfOpenRecords.emplace_back();
        if (event == Json::parse_event_t::object_end) keysOfOpenRecords.pop_back();
        if (event == Json::parse_event_t::key && !keysOfOpenRecords.empty()) {
            repeated = repeated || !keysOfOpenRecords.back().insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    // The depth limit is checked first, as the parser itself would recurse without bound.
    if (!tryDecodeJson(text)) return std::nullopt;
    Json value = Json::parse(text, noteKeys, false);
    if (value.is_discarded() || repeated) return std::nullopt;
    return value;
}

}  // namespace

TableStore::TableStore(std::string_view moduleName, ErrorSink& errors, SaveWriter* writer)
    : moduleName_(moduleName), errors_(writer ? writer->errors() : errors), writer_(writer) {}

TableStore::~TableStore() = default;

std::optional<Json> TableStore::read(const Location& location) {
    return inspect(location, [](const Json&) {});
}

std::optional<Json> TableStore::read(const Location& location, const Location& defaultFile) {
    if (auto table = read(location)) return table;
    return adoptDefault(location, defaultFile);
}

void TableStore::write(Json table, const Location& location) {
    check(!table.is_null(), "ERROR : {} : write - table to write is nil!", moduleName_);
    auto kept = std::make_shared<const Json>(std::move(table));
    if (stopped_) {
        if (writer_ && location.directory == engine::Directory::Documents)
            latest_.insert_or_assign(location, kept);
        return;
    }
    const bool atOnce = !writer_ || writer_->writesAtOnce();
    if (holds_ > 0 && !(writer_ && atOnce)) {
        if (writer_ && location.directory == engine::Directory::Documents)
            latest_.insert_or_assign(location, kept);
        const auto earlier = std::ranges::find(held_, location, &TableWrite::location);
        if (earlier == held_.end()) {
            held_.push_back({location, std::move(kept)});
        } else {
            earlier->table = std::move(kept);
        }
        return;
    }
    if (atOnce) return writeNow({{location, std::move(kept)}});
    if (location.directory == engine::Directory::Documents) latest_.insert_or_assign(location, kept);
    post({{location, std::move(kept)}});
}

void TableStore::release() {
    if (--holds_ > 0 || held_.empty()) return;
    auto tables = std::exchange(held_, {});
    if (!writer_ || writer_->writesAtOnce()) return writeNow(tables);
    post(std::move(tables));
}

void TableStore::post(std::vector<TableWrite> tables) {
    // Until the writer lets its writes go, the disk has none of them, and a read takes them from here.
    if (writer_->isHolding()) {
        for (const auto& write : tables) unstarted_.insert_or_assign(write.location, write.table);
    } else {
        unstarted_.clear();
    }
    writer_->post([this, tables = std::move(tables)] { writeNow(tables); });
}

void TableStore::settleWrites() {
    if (writer_) writer_->settle();
}

void TableStore::writeAgain() {
    if (!writer_ || stopped_) return;
    writer_->post([this] { forgetWritten(); });
    for (const auto& [location, table] : latest_) {
        writer_->post([this, write = TableWrite{location, table}] { writeNow({write}); });
    }
}

void TableStore::writeNow(const std::vector<TableWrite>& tables) {
    if (stopped_) return;
    repeats_.setWriting(true);
    const struct Done {
        RepeatedErrors& repeats;
        ~Done() { repeats.setWriting(false); }
    } done{repeats_};
    for (const TableWrite& write : tables) refused_.erase(write.location);
    if (!attempt(tables)) return;
    // The disk took these, so it may have room again for what it refused before, which is tried as one
    // write too. The outcome stays this write's.
    std::vector<TableWrite> earlier;
    for (auto& [location, table] : std::exchange(refused_, {}))
        earlier.push_back({location, std::move(table)});
    if (!earlier.empty()) attempt(earlier);
    failure_.reset();
}

bool TableStore::attempt(const std::vector<TableWrite>& tables) {
    failure_.reset();
    if (tables.size() > 1 && writeTogether(tables)) return conclude(tables);
    bool saved = true;
    std::optional<WriteOutcome> firstFailure;
    for (const TableWrite& write : tables) {
        failure_.reset();
        writeTable(*write.table, write.location);
        if (!conclude({&write, 1}) && !firstFailure) firstFailure = failure_;
        saved = saved && !failure_;
    }
    // A back end that this store writes through learns of the first failure.
    if (firstFailure) failure_ = firstFailure;
    return saved;
}

bool TableStore::conclude(std::span<const TableWrite> tables) {
    const WriteOutcome outcome = failure_.value_or(WriteOutcome::Saved);
    if (outcome == WriteOutcome::Saved) repeats_.clear();
    for (const auto& [location, table] : tables) {
        if (outcome == WriteOutcome::Refused) refused_.insert_or_assign(location, table);
        if (!writer_) {
            written.dispatch(location, outcome);
        } else {
            writer_->tell([this, location, outcome] { written.dispatch(location, outcome); });
        }
    }
    return outcome == WriteOutcome::Saved;
}

void TableStore::readEntries(const Location& location,
                             const std::function<void(const std::string&, const Json&)>& take) {
    std::set<std::string> failed;  // of the table that was taken last
    const auto takeAll = [&](const Json& table) {
        std::string firstFailure;
        failed.clear();
        for (const auto& [key, value] : asRecord(table).items()) {
            try {
                take(key, value);
            } catch (const std::exception& error) {
                if (firstFailure.empty()) firstFailure = fmt::format("'{}': {}", key, error.what());
                failed.insert(key);
            }
        }
        return firstFailure;
    };
    // What is kept is written back once the read has told the loss, the file as it was set aside before,
    // so that the loss is told at one start only.
    std::optional<Json> kept;
    const Json* lastTaken = nullptr;
    const auto salvage = [&](const Json& table) {
        if (!table.is_object() && !table.empty()) return false;
        // Entries of a generation, taken over the file's, are undone.
        if (lastTaken != &table) std::ignore = takeAll(table);
        Json sound = Json::object();
        if (table.is_object()) {
            for (const auto& [key, value] : table.items()) {
                if (!failed.contains(key)) sound[key] = value;
            }
        }
        if (sound.empty() && !failed.empty()) return false;
        kept = std::move(sound);
        return true;
    };
    inspect(
        location,
        [&](const Json& table) {
            lastTaken = &table;
            if (auto failure = takeAll(table); !failure.empty()) throw JsonError(failure);
        },
        salvage);
    if (kept && location.directory == engine::Directory::Documents) write(*std::move(kept), location);
}

void TableStore::reportDamaged(const Location& location, std::string_view reason) {
    settleWrites();
    keepBeforeNextWrite(location);
    errors_.sendErrorHit(fmt::format("{}: File '{}' does not hold what was expected: {}", moduleName_,
                                     location.fileName, reason));
}

std::optional<Json> TableStore::decode(std::string_view text, std::string_view fileName,
                                       std::string_view noun) const {
    if (auto table = decodeSaved(text); table && !table->is_null()) return table;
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

std::optional<Json> TableStore::readNoting(const Location& location, bool& damaged, Soundness& soundness) {
    damagedRead_ = false;
    soundness_ = Soundness::Unrecorded;
    soundness = Soundness::Unrecorded;
    // While the writer holds the writes, the disk has none of them: a table written since is read as the disk
    // would give it back (a whole number, say, as an integer).
    if (writer_ && writer_->isHolding()) {
        if (const auto held = unstarted_.find(location); held != unstarted_.end()) {
            damaged = false;
            return decodeSaved(encodeJson(*held->second));
        }
    }
    auto table = readTable(location);
    damaged = !table && damagedRead_;
    soundness = soundness_;
    return table;
}

void TableStore::setAsideInTurn(const Location& location) {
    if (!writer_ || writer_->writesAtOnce()) return setAsideNow(location);
    writer_->post([this, location] {
        if (!stopped_) setAsideNow(location);
    });
}

std::optional<Json> TableStore::inspect(const Location& location,
                                        const std::function<void(const Json&)>& inspector,
                                        const std::function<bool(const Json&)>& salvage) {
    // The directory holds what is not this store's any more: the game goes on from what it last had.
    if (stopped_ && writer_ && location.directory == engine::Directory::Documents) {
        const auto kept = latest_.find(location);
        if (kept == latest_.end()) return std::nullopt;
        try {
            inspector(*kept->second);
            return *kept->second;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // While the writer holds the writes, it does not touch the disk, so there is nothing to wait for.
    if (!writer_ || !writer_->isHolding()) settleWrites();
    // What was read and found sound is what `writeAgain` writes, should the documents directory go.
    const auto remember = [&](const Json& sound) {
        if (writer_ && location.directory == engine::Directory::Documents && !latest_.contains(location))
            latest_.emplace(location, std::make_shared<const Json>(sound));
    };
    bool damaged = false;
    Soundness soundness = Soundness::Unrecorded;
    auto table = readNoting(location, damaged, soundness);
    const bool mismatched = table && soundness == Soundness::Damaged;
    if (mismatched) {
        reportDamaged(location, "its bytes are not those that were written");
    } else if (table) {
        try {
            inspector(*table);
            remember(*table);
            return table;
        } catch (const std::exception& error) {
            reportDamaged(location, error.what());
        }
    } else if (!damaged) {
        return std::nullopt;
    }

    const bool ours = location.directory == engine::Directory::Documents;
    double savedAt = 0;
    if (auto generation = readGeneration(location, savedAt)) {
        try {
            inspector(*generation);
            noteRestoration(location, savedAt);
            remember(*generation);
            // Written back at once, the damaged one set aside before it, so that the next start finds the
            // save sound: one that the game seldom writes would otherwise be restored, and told, at every
            // start.
            if (ours) write(*generation, location);
            return generation;
        } catch (const std::exception& error) {
            errors_.sendErrorHit(
                fmt::format("{}: The last good copy of '{}' does not hold what was expected: {}", moduleName_,
                            location.fileName, error.what()));
        }
    }
    // What can still be read of the file is kept, and the player hears that the rest may be lost: a file
    // whose bytes changed may still read well, but not as it was written.
    if (mismatched) {
        try {
            inspector(*table);
            noteRestoration(location, std::nullopt, true);
            remember(*table);
            if (ours) write(*table, location);
            return table;
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
            // Salvaged below, or lost.
        }
    }
    if (table && salvage && salvage(*table)) {
        noteRestoration(location, std::nullopt, true);
        return std::nullopt;
    }
    noteRestoration(location, std::nullopt);
    if (ours) setAsideInTurn(location);
    return std::nullopt;
}

std::optional<Json> TableStore::restoreEntry(const Location& location, std::string_view key,
                                             const std::function<void(const Json&)>& accept) {
    if (stopped_ && location.directory == engine::Directory::Documents) return std::nullopt;
    settleWrites();
    double savedAt = 0;
    const auto generation = readGeneration(location, savedAt);
    const Json* kept = generation ? findField(*generation, key) : nullptr;
    try {
        if (kept) {
            accept(*kept);
            noteRestoration(location, savedAt);
            return *kept;
        }
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
        // The generation is no better, and the entry is lost.
    }
    noteRestoration(location, std::nullopt, true);
    return std::nullopt;
}

void TableStore::noteRestoration(const Location& location, std::optional<double> savedAt, bool inPart) {
    if (location.directory != engine::Directory::Documents) return;
    restorations_.push_back({location, savedAt, inPart});
    restored.dispatch(restorations_.back());
}

}  // namespace qz
