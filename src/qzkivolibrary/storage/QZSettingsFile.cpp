/*
 * Holds the settings as one JSON object in memory, loaded on construction and written out whole by
 * each save. Configured defaults live in a separate object, so they never enter the file unless
 * written as settings. Reads that go through `inspectStored` also repair: an entry the reader
 * rejects is restored or removed, so a read can change the table and the file.
 */
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

Location file() {
    return {std::string(QZSettingsFile::kFileName)};
}

// The throw on a wrong type is what tells `inspectStored` that an entry is damaged.
template <JsonScalar T>
T scalarOf(const Json& value) {
    if (auto scalar = jsonAs<T>(value)) return *std::move(scalar);
    throw JsonError(fmt::format("unexpected {}", value.type_name()));
}

}  // namespace

// When the store yields no record, the table starts as an empty object.
QZSettingsFile::QZSettingsFile(engine::Engine& engine, TableStore& store, const QZSettingsConfig& config)
    : store_(store),
      table_(std::make_unique<Json>(store.readAs(file(), asRecord).value_or(Json::object()))),
      defaults_(std::make_unique<Json>(Json::object())),
      saveOnLeaving_(engine, [this] { save(); }) {
    for (const auto& [key, value] : config) {
        (*defaults_)[key] = std::visit([](const auto& scalar) { return Json(scalar); }, value);
    }
}

QZSettingsFile::~QZSettingsFile() = default;

const Json* QZSettingsFile::read(std::string_view key) const {
    const Json* stored = findField(*table_, key);
    return stored ? stored : findField(*defaults_, key);
}

template <JsonScalar T>
std::optional<T> QZSettingsFile::read(std::string_view key) {
    return readAs(key, scalarOf<T>);
}

template <JsonScalar T>
T QZSettingsFile::read(std::string_view key, T fallback) {
    // `fallback` is overwritten only once the conversion has succeeded. The configured defaults
    // are not consulted: with nothing stored and a default of 0.5, a fallback of 1.0 yields 1.0.
    inspectStored(key, [&](const Json& stored) { fallback = scalarOf<T>(stored); });
    return fallback;
}

template <JsonScalar T>
void QZSettingsFile::write(std::string_view key, const T& value, Save when) {
    write(key, Json(value), when);
}

void QZSettingsFile::write(std::string_view key, const Json& value, Save when) {
    // Null is never stored through here: writing it removes the entry, which lets the configured
    // default show again.
    if (value.is_null()) return remove(key, when);
    (*table_)[std::string(key)] = value;
    if (when == Save::Now) save();
}

void QZSettingsFile::remove(std::string_view key, Save when) {
    table_->erase(std::string(key));
    if (when == Save::Now) save();
}

void QZSettingsFile::save() {
    store_.write(*table_, file());
}

void QZSettingsFile::inspect(std::string_view key, const Inspector& inspector) {
    if (inspectStored(key, inspector)) return;
    // This call is outside the `try` of `inspectStored`, so an exception over a default reaches
    // the caller.
    if (const Json* configured = findField(*defaults_, key)) inspector(*configured);
}

bool QZSettingsFile::inspectStored(std::string_view key, const Inspector& inspector) {
    const Json* stored = findField(*table_, key);
    if (!stored) return false;
    // Every `std::exception` from the inspector counts as damage to the entry, so an inspector
    // must not throw one for an unrelated reason.
    try {
        inspector(*stored);
        return true;
    } catch (const std::exception& error) {
        store_.reportDamaged(file(), fmt::format("'{}': {}", key, error.what()));
        if (auto kept = store_.restoreEntry(file(), key, inspector)) {
            (*table_)[std::string(key)] = std::move(*kept);
            save();  // so that the restoration is told at one start only
            return true;
        }
        // Removed from memory only; the file keeps the entry until the next save. Returning false
        // then lets `inspect` turn to the default.
        remove(key, Save::Later);
        return false;
    }
}

// The template bodies are in this source file, so other sources can link only against the types
// instantiated here. A further type needs its own line below.
#define QZ_SETTING_TYPE(T)                                               \
    template std::optional<T> QZSettingsFile::read<T>(std::string_view); \
    template T QZSettingsFile::read<T>(std::string_view, T);             \
    template void QZSettingsFile::write<T>(std::string_view, const T&, Save)

QZ_SETTING_TYPE(bool);
QZ_SETTING_TYPE(int);
QZ_SETTING_TYPE(std::int64_t);
QZ_SETTING_TYPE(double);
QZ_SETTING_TYPE(std::string);

}  // namespace qz
