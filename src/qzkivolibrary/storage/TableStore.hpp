#pragma once

#include <atomic>
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/io/Directory.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Hold.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/Digests.hpp"

namespace qz {

class SaveWriter;

/// A logical file.
struct Location {
    std::string fileName = "data.txt";
    engine::Directory directory = engine::Directory::Documents;

    auto operator<=>(const Location&) const = default;
};

/// How a write ended. `Refused` is a disk that is full, or that the app may not write to: the player can mend
/// that.
enum class WriteOutcome { Saved, Failed, Refused };

/// A save of the documents directory that could not be used, and what was read in its place.
struct Restoration {
    Location location;
    /// When the table that was read instead was written. Nothing when there was no good one, and the save
    /// starts from its defaults, or from what could still be read of it.
    std::optional<double> savedAt;
    /// Without a good one, whether what could still be read of the save was kept, and only the rest lost.
    bool inPart = false;
};

/// Whether the system's error number is a full disk or a refusal to write.
[[nodiscard]] bool refusesWrites(int errorNumber);

/// Keeps whole tables under logical file names: `store.write(park, {"savedbuildings.json"})`.
///
/// A storage failure is sent as an error event and never thrown. What could not be read is not overwritten:
/// the next write first keeps it as "<name>-damaged", and is skipped if it cannot.
///
/// Each write also keeps the table that it replaces, when that was sound, as the save's last good
/// generation, and records the digests of the bytes that the save and the generation then hold. A save whose
/// bytes do not match their digest is damaged, and so is one that cannot be used, or that its reader calls
/// damaged: the read takes the generation in its place, when that matches its own digest, and tells it with
/// `restored`. A save without a recorded digest reads as it stands.
///
/// `restored` is told before the read changes anything on the disk for that save (writing back what it
/// read, setting the damaged save aside), and those changes go through the writer, after any write that a
/// listener of `restored` makes.
class TableStore {
public:
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;
    virtual ~TableStore();

    /// Nothing when the file is missing, or unusable and without a generation.
    [[nodiscard]] std::optional<Json> read(const Location& location = {});
    /// When the file is missing or unusable, `defaultFile` is read instead and stored in its place.
    [[nodiscard]] std::optional<Json> read(const Location& location, const Location& defaultFile);
    /// Afterwards the file holds wholly the old table or wholly the new one. A table that a full or refusing
    /// disk did not take is kept, and tried again at each later write until it is saved or replaced.
    ///
    /// With a writer, the table is written on its thread after every earlier write of any store that shares
    /// it, and its outcome and errors are told on the frame thread afterwards. Every read waits for the
    /// writes.
    void write(Json table, const Location& location = {});
    /// Waits for the writes given so far, and tells how they ended.
    void settleWrites();

    /// While one is kept, the writes of this store wait, and the last to go hands them on as one write. Where
    /// the store keeps them in one database, a kill then leaves them all old or all new; a store of files
    /// writes them in turn, in the order they were made. Writes of other stores made meanwhile go first, and
    /// a read meanwhile finds what was written before the hold.
    using HeldWrites = Hold<TableStore>;
    [[nodiscard]] HeldWrites holdWrites() { return HeldWrites(*this); }
    /// Writes once more the latest table of each document that was read or written through the writer, as
    /// after the documents directory was deleted.
    void writeAgain();
    /// Writes nothing more, not even what is waiting for the writer: the directory holds saves that are not
    /// this store's. With a writer, a read of a document answers from then on the table last read or written
    /// through it, and nothing when there was none.
    void stopWriting() { stopped_ = true; }

    /// Reads a file and makes a value of it with `parse(const Json&)`. If that throws, the file is reported
    /// as damaged and its generation is parsed instead; without a sound one, the answer is nothing, as for a
    /// missing file.
    template <class Parse>
    [[nodiscard]] auto readAs(const Location& location, Parse&& parse) {
        std::optional<std::remove_cvref_t<std::invoke_result_t<Parse, const Json&>>> value;
        inspect(location, [&](const Json& table) { value.emplace(parse(table)); });
        return value;
    }

    /// The same, but where neither the file nor its generation can be parsed, `salvage(const Json&)`, which
    /// must not throw, makes what it can of the file that decoded, or answers nothing when it can make
    /// nothing of it. Either is told as a restoration without a generation, the first one read in part.
    template <class Parse, class Salvage>
    [[nodiscard]] auto readAs(const Location& location, Parse&& parse, Salvage&& salvage) {
        std::optional<std::remove_cvref_t<std::invoke_result_t<Parse, const Json&>>> value;
        inspect(
            location, [&](const Json& table) { value.emplace(parse(table)); },
            [&](const Json& table) {
                value = salvage(table);
                return value.has_value();
            });
        return value;
    }

    /// Reads a record of independent entries. An entry for which `take` throws makes the file damaged: it is
    /// reported, once, and `take` then hears every entry of the generation, over what it heard. Without a
    /// sound generation, the bad entry costs only itself: `take` hears the file's entries once more, and the
    /// sound ones are written back at once, the file as it was being kept aside.
    void readEntries(const Location& location,
                     const std::function<void(const std::string& key, const Json& value)>& take);

    /// For a reader that finds an entry damaged after the read: the value that the save's last good
    /// generation holds under `key`, if `accept` takes it (it throws if not), which is then told as a
    /// restoration of the save. Without one, the entry is lost, and that is told: the save was read in part.
    [[nodiscard]] std::optional<Json> restoreEntry(const Location& location, std::string_view key,
                                                   const std::function<void(const Json&)>& accept);

    /// The saves restored so far, in the order that they were read.
    [[nodiscard]] const std::vector<Restoration>& restorations() const { return restorations_; }
    /// Told of each restoration as it is made.
    engine::Event<void(const Restoration&)> restored;

    /// Says that the file decoded, but does not hold what was expected. Sends an error event that ends in
    /// `reason`, and keeps the file as "<name>-damaged" before it is next written.
    void reportDamaged(const Location& location, std::string_view reason);

    /// Told after each write how it ended.
    engine::Event<void(const Location&, WriteOutcome)> written;

protected:
    /// A table on its way to the disk.
    struct TableWrite {
        Location location;
        std::shared_ptr<const Json> table;
    };

    /// `moduleName`, a literal, begins the store's messages. Without a writer, a write is done before it
    /// returns.
    TableStore(std::string_view moduleName, ErrorSink& errors, SaveWriter* writer = nullptr);

    [[nodiscard]] ErrorSink& errors() const { return repeats_; }
    /// Decodes a stored text, or sends the error event that calls it a `noun`.
    [[nodiscard]] std::optional<Json> decode(std::string_view text, std::string_view fileName,
                                             std::string_view noun = "File") const;
    static void checkWritable(const Location& location);
    /// A back end says that the write in progress did not reach the disk, or, after all, that it did.
    void noteFailedWrite(bool refused);
    /// A back end says, while it reads, that the table is there but cannot be used.
    void noteDamagedRead() { damagedRead_ = true; }
    /// A back end says, while it reads, what the digests recorded of the table say of it.
    void noteSoundness(Soundness soundness) { soundness_ = soundness; }
    void clearFailedWrite() { failure_.reset(); }

private:
    friend class QZTableToDisk;  // passes damage on to its back end

    virtual std::optional<Json> readTable(const Location& location) = 0;
    virtual void writeTable(const Json& table, const Location& location) = 0;
    /// Writes several tables as one, all or nothing, and answers true; or answers false, having written
    /// nothing, when the back end cannot, and each is then written in turn.
    virtual bool writeTogether(const std::vector<TableWrite>& /*tables*/) { return false; }
    virtual void keepBeforeNextWrite(const Location& location) = 0;
    /// Sets the damaged save aside now, and its generation too, which was no better: the save then reads as
    /// never written, and its damage is not found, nor told, again.
    virtual void setAsideNow(const Location& location) = 0;
    virtual std::optional<Json> adoptDefault(const Location& location, const Location& defaultFile);
    /// On the writer's thread, before `writeAgain` writes: forgets what it knows of the disk.
    virtual void forgetWritten() {}
    /// The last good generation of the save, if the back end keeps one, and in `savedAt` when it was
    /// written, in seconds since the epoch.
    virtual std::optional<Json> readGeneration(const Location& location, double& savedAt) = 0;

    /// The table, or in its place, when it is damaged, the generation that `inspector` accepts, which is
    /// written back at once so that the restoration is told at one start only. Without one, `salvage` is
    /// given the damaged table if it decoded, and answers whether it could keep anything of it.
    std::optional<Json> inspect(const Location& location, const std::function<void(const Json&)>& inspector,
                                const std::function<bool(const Json&)>& salvage = {});
    /// Reads the table, and says whether it was there but unusable, and what its digest says of it.
    std::optional<Json> readNoting(const Location& location, bool& damaged, Soundness& soundness);
    /// Sets the save aside on the writer's thread, after the writes made so far.
    void setAsideInTurn(const Location& location);
    void noteRestoration(const Location& location, std::optional<double> savedAt, bool inPart = false);
    void writeNow(const std::vector<TableWrite>& tables);
    /// Answers whether every table was saved.
    bool attempt(const std::vector<TableWrite>& tables);
    /// Tells how the write of `tables` ended, and answers whether they were saved.
    bool conclude(std::span<const TableWrite> tables);
    friend HeldWrites;
    void hold() { ++holds_; }
    void release();
    /// Hands the tables to the writer, to be written in one go.
    void post(std::vector<TableWrite> tables);

    /// Of the errors sent while a table is written, it passes on only the first of each kind until a write is
    /// saved again: a disk that stays full would otherwise be reported at each attempt of each write.
    class RepeatedErrors final : public ErrorSink {
    public:
        explicit RepeatedErrors(ErrorSink& errors) : errors_(errors) {}
        void setWriting(bool writing) { writing_ = writing; }
        void clear();

    private:
        void onErrorHit(std::string_view description, std::string_view traceback) override;
        void onSafeCallError(std::string_view message, std::string_view traceback) override;

        ErrorSink& errors_;
        std::atomic<bool> writing_ = false;
        std::mutex mutex_;
        std::set<std::string> told_;  // kinds: the texts without the names in quotes
    };

    std::string_view moduleName_;
    ErrorSink& errors_;
    mutable RepeatedErrors repeats_{errors_};
    SaveWriter* writer_;
    std::optional<WriteOutcome> failure_;  // of the write in progress
    std::map<Location, std::shared_ptr<const Json>>
        refused_;  // the latest of each file that the disk refused
    // of each document, on the frame thread; what the store reads once it is stopped
    std::map<Location, std::shared_ptr<const Json>> latest_;
    // written while the writer holds every write until the first frame
    std::map<Location, std::shared_ptr<const Json>> unstarted_;
    bool damagedRead_ = false;                     // of the read in progress
    Soundness soundness_ = Soundness::Unrecorded;  // of the read in progress
    std::atomic<bool> stopped_ = false;
    int holds_ = 0;
    std::vector<TableWrite> held_;  // in the order that their files were first written
    std::vector<Restoration> restorations_;
};

}  // namespace qz
