/*
 * Holds a JSON object in memory, announces its changes and saves it on request. A write changes
 * the table first and then goes through sendDataNotification, which finds the key's words, puts
 * the prefix before them and posts the current value. Listeners may call back into the object, so
 * the loops that announce run over copied lists of keys.
 */
#include "qzkivolibrary/storage/QZAsyncData.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

QZAsyncData::QZAsyncData(QZNotification& bus, TableStore& store, QZAsyncDataConfig config)
    : bus_(bus), store_(store), config_(std::move(config)), data_(std::make_unique<Json>(Json::object())) {
    for (auto& [key, words] : config_.dataNotifications) {
        if (words.empty()) words = {key};
    }
}

QZAsyncData::~QZAsyncData() = default;

Json QZAsyncData::peekDataFile(TableStore& store, std::string filename) {
    return store.readAs({std::move(filename)}, asRecord).value_or(Json::object());
}

const Json& QZAsyncData::getLocalData(std::string_view key) const {
    // A static null, so that a reference can be returned for a missing key too.
    static const Json none;
    const Json* value = findField(*data_, key);
    return value ? *value : none;
}

void QZAsyncData::writeLocalData(const std::string& key, Json value) {
    const Json& stored = getLocalData(key);
    // Writing null to a key that has no value also ends here, unannounced. The reference points
    // into the table and must not be used once the entry is erased or replaced below.
    if (!isTable(stored) && stored == value) return;
    if (value.is_null()) {
        data_->erase(key);
    } else {
        (*data_)[key] = std::move(value);
    }
    sendDataNotification(key);
}

void QZAsyncData::writeLocalDataAndSave(const std::string& key, Json value) {
    writeLocalData(key, std::move(value));
    overwriteSavedData();
}

void QZAsyncData::clearLocalData() {
    // The table is emptied first, so listeners find every key null, including configured keys that
    // never had a value.
    data_->clear();
    notifyAllCurrentData();
}

void QZAsyncData::clearLocalDataAndSave() {
    clearLocalData();
    overwriteSavedData();
}

void QZAsyncData::overwriteSavedData() {
    store_.write(*data_, {config_.filename});
}

void QZAsyncData::restoreLocalData() {
    clearLocalData();
    // Everything is back before anything is announced: a listener may save, and must not save half a table.
    std::vector<std::string> keys;
    store_.readEntries({config_.filename}, [&](const std::string& key, const Json& value) {
        if (value.is_null()) return;
        // Runs before the entry is stored, so a rejected one reaches neither the table nor the
        // announcements.
        checkRestored(key, value);
        (*data_)[key] = value;
        keys.push_back(key);
    });
    for (const std::string& key : keys) sendDataNotification(key);
}

void QZAsyncData::hibernateData() {
    // Saving has to come first, or the file would be overwritten with an empty table.
    overwriteSavedData();
    clearLocalData();
}

void QZAsyncData::sendDataNotification(const std::string& key) {
    auto entry = config_.dataNotifications.find(key);
    if (entry == config_.dataNotifications.end()) {
        if (config_.staticFields) return;
        // The key joins even if its null is then not announced, so notifyAllCurrentData covers it
        // from now on.
        entry = config_.dataNotifications.emplace(key, SignalPath{key}).first;
    }
    const Json& value = getLocalData(key);
    if (!value.is_null() || config_.shouldNotifyNils) notifyWithPrefix(entry->second, value, entry->first);
}

void QZAsyncData::notifyAllCurrentData() {
    std::vector<std::string> keys;  // listeners may add keys
    for (const auto& entry : config_.dataNotifications) keys.push_back(entry.first);
    for (const std::string& key : keys) sendDataNotification(key);
}

void QZAsyncData::notifyWithPrefix(const SignalPath& words, const Json& value, const std::string& key) {
    SignalPath path = config_.notificationsPrefix;
    path.insert(path.end(), words.begin(), words.end());
    post(std::move(path), value, key);
}

void QZAsyncData::post(SignalPath path, const Json& value, const std::string& key) {
    // A copy, since one listener may replace the value before the next has seen it.
    bus_.notify(Announcement(std::move(path)), Json(value), key);
}

}  // namespace qz
