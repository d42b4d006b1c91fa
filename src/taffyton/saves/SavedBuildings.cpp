/*
 * Keeps the park's records twice, as SavedBuilding values for the game and as the JSON that goes
 * to the file, both ordered by unique id. The constructor has the stored table decoded strictly,
 * and offers a second reader that salvages it record by record. Changes pass through put, which
 * updates both copies, and then save, which hands the whole JSON to the store or, while writes are
 * held, only marks it as unsaved. Because an id is a place in the list, a record lost in salvage
 * leaves a null behind, and the ids after it stay as they were.
 */
#include "taffyton/saves/SavedBuildings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/saves/InitialDecorations.hpp"

namespace taffyton {
namespace {

using qz::Json;

qz::Location location() {
    return {std::string(SavedBuildings::kFileName)};
}

// Both ends count as valid. Passing one number for both demands exactly that value, which is how
// decode checks a stored uniqueId against the record's place.
int fieldWithin(const Json& record, std::string_view key, int lowest, int highest) {
    const int value = qz::requiredField<int>(record, key);
    if (value < lowest || value > highest) throw qz::JsonError(fmt::format("'{}' is out of range", key));
    return value;
}

Tile decodeTile(const Json& record) {
    return {fieldWithin(record, "row", -kGridExtremity, kGridExtremity),
            fieldWithin(record, "col", -kGridExtremity, kGridExtremity)};
}

// A missing field means kEmptySkin. A name passes only when knownSkin gives it back unchanged;
// otherwise the whole record is refused, not just its theme.
std::string decodeSkin(const Json& data) {
    auto skin = qz::fieldOr(data, "decorationSkin", std::string(kEmptySkin));
    if (knownSkin(skin) != skin) throw qz::JsonError(fmt::format("there is no theme '{}'", skin));
    return skin;
}

// The first four states suit a building of any type, the other three a Productive one alone. Every
// other state is refused, so a state added to the enum cannot be read back from the file until it
// is listed here.
bool canResumeIn(BuildingType type, BuildingState state) {
    using enum BuildingState;
    if (state == Building || state == Idle || state == WaitingCollection || state == Broken) return true;
    return type == BuildingType::Productive &&
           (state == WaitingForOpen || state == WaitingForStart || state == Producing);
}

BuildingState decodeState(BuildingType type, const Json& data) {
    const auto name = qz::fieldOr<std::string>(data, "initialState", "idle");
    const auto state = buildingStateNamed(name);
    if (!state || !canResumeIn(type, *state))
        throw qz::JsonError(fmt::format("it cannot be in state '{}'", name));
    return *state;
}

SavedBuilding decode(const Json& record, int uniqueId, const Catalog& catalog) {
    const auto typeName = qz::requiredField<std::string>(record, "type");
    const auto id = qz::requiredField<std::string>(record, "id");
    const auto type = buildingTypeNamed(typeName);
    const Json& data = qz::recordField(record, "data");
    // Scenery keeps its tile under data.position and needs nothing more, so it returns before the
    // fields below are asked for. An id that findDecoration does not know goes on to the catalog.
    if (type == BuildingType::Decoration && findDecoration(id)) {
        const Json& position = qz::recordField(data, "position");
        return {*type, id, decodeTile(position)};
    }
    const BuildingConfig* config = catalog.find(id);
    // For an unknown type name `type` is empty, and an empty optional equals no type, so such a
    // record is refused here too.
    if (!config || config->type != type)
        throw qz::JsonError(fmt::format("there is no {} '{}'", typeName, id));

    fieldWithin(data, "uniqueId", uniqueId, uniqueId);
    // The range checks refuse a record, but colorIndex is forced into range: -3 becomes 0, and a
    // fraction is cut off. It is clamped as a double, before the cast, because casting a double
    // too large for int is undefined.
    return {.type = config->type,
            .id = id,
            .position = decodeTile(data),
            .clockManagerIndex = fieldWithin(data, "clockManagerIndex", 1, BuildingClocks::kSetCount),
            .colorIndex = static_cast<int>(
                std::clamp<double>(qz::fieldOr(data, "colorIndex", 0.0), 0, kColorCount - 1)),
            .decorationSkin = decodeSkin(data),
            .cannotBreak = qz::fieldOr(data, "cannotBreak", false),
            .initialState = config->type == BuildingType::Resource ? BuildingState::Idle
                                                                   : decodeState(config->type, data)};
}

// Mirrors the layout that decode reads: a building's row and col lie directly in data, a
// decoration's one level deeper, under position.
Json encodeData(const SavedBuilding& record, int uniqueId) {
    Json data{{"row", record.position.row}, {"col", record.position.col}};
    if (record.type == BuildingType::Decoration) return {{"position", data}};

    data["uniqueId"] = uniqueId;
    data["clockManagerIndex"] = record.clockManagerIndex;
    data["colorIndex"] = record.colorIndex;
    data["decorationSkin"] = record.decorationSkin;
    // Left out when false, which decode reads as false. keepingUnknownFields knows the key, so an
    // old true in the stored record is not carried over.
    if (record.cannotBreak) data["cannotBreak"] = true;
    if (record.type != BuildingType::Resource) data["initialState"] = nameOf(record.initialState);
    return data;
}

/// The fields of a later version that `was`, a stored record, holds beside those of `encoded`, kept in it.
Json keepingUnknownFields(Json encoded, const Json& was) {
    constexpr std::array kKnown{"type",        "id",
                                "data",        "position",
                                "row",         "col",
                                "uniqueId",    "clockManagerIndex",
                                "colorIndex",  "decorationSkin",
                                "cannotBreak", "initialState"};
    if (!was.is_object() || !encoded.is_object()) return encoded;
    // Unknown keys are copied, known ones that are objects are merged a level down, and the rest
    // keep what `encoded` says, even if that is nothing. With a stored data of row 2 and glow 1
    // and a new row of 5, the result has row 5 and glow 1.
    for (const auto& [key, value] : was.items()) {
        const bool known = std::ranges::find(kKnown, key) != kKnown.end();
        if (!known) {
            encoded[key] = value;
        } else if (value.is_object() && encoded.contains(key)) {
            encoded[key] = keepingUnknownFields(std::move(encoded[key]), value);
        }
    }
    return encoded;
}

}  // namespace

SavedBuildings::SavedBuildings(qz::TableStore& store, qz::ErrorSink& errors, const Catalog& catalog)
    : store_(store) {
    using Records = std::vector<std::optional<SavedBuilding>>;
    // The slot is added before its record is decoded, so records.size() is the id of the record at
    // hand, 1 for the first.
    const auto decodeAll = [&](const Json& table, bool strictly) {
        Records records;
        Json kept = table.is_array() ? table : Json::array();
        for (const Json& record : qz::asList(table)) {
            records.emplace_back();
            // The place of a record that was lost, which keeps the ids of those after it.
            if (record.is_null()) continue;
            try {
                records.back() = decode(record, static_cast<int>(records.size()), catalog);
            } catch (const qz::JsonError& error) {
                // A record that cannot be understood is damage, unless the park has no better copy.
                if (strictly) throw;
                errors.sendErrorHit(
                    fmt::format("SavedBuildings: Record {} of '{}' is left out of the park: {}",
                                records.size(), kFileName, error.what()));
                kept.at(records.size() - 1) = nullptr;
            }
        }
        return std::pair{std::move(kept), std::move(records)};
    };
    bool readInPart = false;
    // The first reader lets a JsonError out, while the second takes what it can and gives nothing
    // if no record survives. Only the second sets readInPart, so a table that decodes strictly
    // does not set off the save at the end.
    auto saved = store.readAs(
        location(), [&](const Json& table) { return decodeAll(table, true); },
        [&](const Json& table) -> std::optional<std::pair<Json, Records>> {
            try {
                auto salvaged = decodeAll(table, false);
                if (std::ranges::none_of(salvaged.second,
                                         [](const auto& record) { return record.has_value(); }))
                    return std::nullopt;
                readInPart = true;
                return salvaged;
            } catch (const qz::JsonError&) {
                return std::nullopt;
            }
        });
    if (saved) {
        stored_ = std::make_unique<Json>(std::move(saved->first));
        records_ = std::move(saved->second);
    } else {
        stored_ = std::make_unique<Json>(Json::array());
    }
    // Empty means a list without entries. One that holds only nulls still has a length, and is not
    // replaced by the seed park.
    if (records_.empty()) reseed();
    // What was lost is left out of the file at once, the damaged one being set aside before, so that the
    // loss is told at one start only.
    if (readInPart) save();
}

SavedBuildings::~SavedBuildings() = default;

// Ids count from 1 and the vector from 0, so id 3 is records_[2]. The pointer leads into the
// vector itself, and would dangle after a put that makes it grow or a reseed.
const SavedBuilding* SavedBuildings::find(int uniqueId) const {
    if (uniqueId < 1 || uniqueId > len()) return nullptr;
    const auto& record = records_[static_cast<std::size_t>(uniqueId - 1)];
    return record ? &*record : nullptr;
}

void SavedBuildings::assign(int uniqueId, const SavedBuilding& record) {
    put(uniqueId, record);
    save();
}

void SavedBuildings::update(int uniqueId, const std::function<void(SavedBuilding&)>& change) {
    const SavedBuilding* present = find(uniqueId);
    if (!present || present->type == BuildingType::Decoration) return;
    // The change works on a copy, so the old value is still there to compare with.
    SavedBuilding changed = *present;
    change(changed);
    if (changed != *present) assign(uniqueId, changed);
}

void SavedBuildings::reseed() {
    records_.clear();
    *stored_ = Json::array();
    // put does not save, so the file is written once after the last record, where assign would
    // write it for each.
    for (const SavedBuilding& record : initialDecorations()) put(len() + 1, record);
    save();
}

void SavedBuildings::put(int uniqueId, const SavedBuilding& record) {
    // With four records, ids 1 to 5 are accepted: 5 appends, and 6 would leave a hole in the
    // numbering.
    qz::check(uniqueId >= 1 && uniqueId <= len() + 1,
              "ERROR : SavedBuildings : assign - id {} would leave a gap", uniqueId);
    if (uniqueId > len()) records_.emplace_back();
    const auto index = static_cast<std::size_t>(uniqueId - 1);
    records_[index] = record;
    // Encoded anew, then merged with what the same place held before, so that fields unknown to
    // this code outlive a change. An appended record has nothing to merge with.
    Json encoded{{"type", nameOf(record.type)}, {"id", record.id}, {"data", encodeData(record, uniqueId)}};
    (*stored_)[index] = index < stored_->size() ? keepingUnknownFields(std::move(encoded), (*stored_)[index])
                                                : std::move(encoded);
}

void SavedBuildings::save() {
    if (holds_ > 0) {
        unsaved_ = true;
        return;
    }
    unsaved_ = false;
    store_.write(*stored_, location());
}

// Holds may overlap: with two taken, the first release brings holds_ to 1 and writes nothing, and
// the second brings it to 0 and writes, if a save was asked for meanwhile.
void SavedBuildings::release() {
    if (--holds_ == 0 && unsaved_) save();
}

}  // namespace taffyton
