#include "qzkivolibrary/services/interaction/QZInteractionUsageData.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/services/VersionCode.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

Location file() {
    return {std::string(QZInteractionUsageData::kFileName)};
}

UsageValue parseValue(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();

    VersionFlags flags;
    for (const auto& [version, flag] : asRecord(value).items()) {
        flags[decodeJson(version).get<double>()] = flag.get<bool>();
    }
    return flags;
}

struct ToJson {
    Json operator()(bool flag) const { return flag; }
    Json operator()(double number) const { return jsonNumber(number); }
    Json operator()(const std::string& text) const { return text; }
    Json operator()(const VersionFlags& flags) const {
        Json record = Json::object();
        for (const auto& [version, flag] : flags) record[fmt::to_string(version)] = flag;
        return record;
    }
};

}  // namespace

double UsageData::now() const {
    return core_.engine.clock.wallTime();
}

double UsageData::versionCode() const {
    return versionCodeOf(core_.buildSettings);
}

QZInteractionUsageData::QZInteractionUsageData(const CoreContext& core, TableStore& store)
    : core_(core), store_(store), saveOnLeaving_(core.engine, [this] { save(); }) {
    store.readEntries(file(), [this](const std::string& id, const Json& table) {
        for (const auto& [word, value] : asRecord(table).items()) tables_[id][word] = parseValue(value);
    });
}

void QZInteractionUsageData::save() const {
    if (tables_.empty()) return;
    Json all = Json::object();
    for (const auto& [id, table] : tables_) {
        Json& record = all[id] = Json::object();
        for (const auto& [word, value] : table) record[word] = std::visit(ToJson{}, value);
    }
    store_.write(all, file());
}

}  // namespace qz
