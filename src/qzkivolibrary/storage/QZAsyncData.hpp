#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class QZNotification;
class TableStore;

struct QZAsyncDataConfig {
    std::string filename = "qzasyncdata.json";
    /// Key to the words that follow the prefix in its signal. No words stand for the key itself.
    std::map<std::string, SignalPath> dataNotifications{};
    SignalPath notificationsPrefix{};
    /// Whether a key without a value is announced.
    bool shouldNotifyNils = true;
    /// Announce only the keys of `dataNotifications`. Otherwise a key joins them when it is first announced.
    bool staticFields = false;
};

/// A table that announces its changes on the bus, and is saved whole to one file of a store. Listeners learn
/// of a value in the same way whether it was just set, restored or cleared. Null stands for no value.
class QZAsyncData {
public:
    using Announcement = Signal<void(const Json& value, const std::string& key)>;

    /// Starts empty: see `restoreLocalData`.
    QZAsyncData(QZNotification& bus, TableStore& store, QZAsyncDataConfig config = {});
    virtual ~QZAsyncData();

    /// The whole table of a saved file, which is empty when there is none.
    [[nodiscard]] static Json peekDataFile(TableStore& store,
                                           std::string filename = QZAsyncDataConfig{}.filename);

    [[nodiscard]] const QZAsyncDataConfig& config() const { return config_; }

    [[nodiscard]] const Json& getLocalData() const { return *data_; }
    /// Valid until the key is written.
    [[nodiscard]] const Json& getLocalData(std::string_view key) const;

    /// Stores and announces the value, unless it is the same plain value again. A table is always announced.
    void writeLocalData(const std::string& key, Json value);
    void writeLocalDataAndSave(const std::string& key, Json value);
    void clearLocalData();
    void clearLocalDataAndSave();

    void overwriteSavedData();
    /// Clears the table, reads the file and announces each saved key.
    void restoreLocalData();
    /// Saves the table and clears it.
    void hibernateData();

    void sendDataNotification(const std::string& key);
    void notifyAllCurrentData();
    void notifyWithPrefix(const SignalPath& words, const Json& value, const std::string& key);

protected:
    [[nodiscard]] QZNotification& bus() const { return bus_; }

private:
    /// Throws to reject a saved entry, which is then reported as damage.
    virtual void checkRestored(const std::string& /*key*/, const Json& /*value*/) const {}
    /// Posts an `Announcement`; a subclass may post a typed signal instead.
    virtual void post(SignalPath path, const Json& value, const std::string& key);

    QZNotification& bus_;
    TableStore& store_;
    QZAsyncDataConfig config_;
    std::unique_ptr<Json> data_;
};

}  // namespace qz
