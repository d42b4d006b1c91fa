/*
 * Holds the list of unseen restorations in `untold_` and mirrors it to the notice file. The
 * constructor loads the stored list first, so older entries stay ahead of those that the two
 * stores then report. Afterwards `add` and `told` change the list in memory, and `keep` rewrites
 * the whole file in the form that `parse` reads at the next start.
 */
#include "qzkivolibrary/storage/UntoldRestorations.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace qz {
namespace {

const Location kNotice{.fileName = std::string(UntoldRestorations::kFileName)};

/// `[{"file": "savedbuildings.json", "savedAt": 1767268800.5}, {"file": "QZCreditsFile.json", "inPart":
/// true}]` A field that this version does not know is ignored.
std::vector<Restoration> parse(const Json& table) {
    std::vector<Restoration> restorations;
    for (const Json& entry : asList(table)) {
        // Only the file name is stored, so a location read back has the default directory. An
        // exception here makes `readAs` turn to the generation.
        restorations.push_back({.location = {.fileName = requiredField<std::string>(entry, "file")},
                                .savedAt = optionalField<double>(entry, "savedAt"),
                                .inPart = fieldOr(entry, "inPart", false)});
    }
    return restorations;
}

}  // namespace

UntoldRestorations::UntoldRestorations(TableStore& files, TableStore& rows) : files_(files) {
    untold_ = files.readAs(kNotice, parse).value_or(std::vector<Restoration>{});
    for (TableStore* store : {&files, &rows}) {
        // Catches up on restorations made before the listener below exists.
        for (const Restoration& restoration : store->restorations()) add(restoration);
        registrations_.push_back(
            store->restored.listen([this](const Restoration& restoration) { add(restoration); }));
    }
}

void UntoldRestorations::add(const Restoration& restoration) {
    // Loading the notice can itself leave a restoration of it in `files`, which the constructor's
    // loop then passes here.
    if (restoration.location == kNotice) return;
    untold_.push_back(restoration);
    keep();
    noted.dispatch(untold_.back());
}

void UntoldRestorations::told(std::size_t count) {
    // Takes from the front, so with three entries a count of 2 leaves the newest, and a count of 5
    // empties the list.
    untold_.erase(untold_.begin(),
                  untold_.begin() + static_cast<std::ptrdiff_t>(std::min(count, untold_.size())));
    keep();
    // Twice, so that the generation, which a damaged notice is read from, holds nothing told either.
    keep();
}

void UntoldRestorations::keep() {
    Json table = Json::array();
    for (const Restoration& restoration : untold_) {
        Json entry{{"file", restoration.location.fileName}};
        if (restoration.savedAt) entry["savedAt"] = jsonNumber(*restoration.savedAt);
        if (restoration.inPart) entry["inPart"] = true;
        table.push_back(std::move(entry));
    }
    files_.write(std::move(table), kNotice);
}

}  // namespace qz
