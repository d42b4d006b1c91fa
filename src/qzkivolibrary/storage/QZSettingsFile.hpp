#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/QZSettingsConfig.hpp"
#include "qzkivolibrary/storage/Save.hpp"
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"

namespace qz {

class TableStore;

/// The one table of the player's choices and other small values. It is read once, keeps the keys that nobody
/// asks for, and is saved whole: at each write, and on suspend and exit.
///
/// A stored value of another shape than its reader expects is reported as damage and dropped.
class QZSettingsFile {
public:
    static constexpr std::string_view kFileName = "QZSettingsFile.json";

    QZSettingsFile(engine::Engine& engine, TableStore& store, const QZSettingsConfig& config = {});
    ~QZSettingsFile();

    /// The stored value, else the configuration's default, else null. Valid until the key is written.
    [[nodiscard]] const Json* read(std::string_view key) const;

    /// The stored value, else the configuration's default.
    template <JsonScalar T>
    [[nodiscard]] std::optional<T> read(std::string_view key);

    /// The stored value, else `fallback`.
    template <JsonScalar T>
    [[nodiscard]] T read(std::string_view key, T fallback);

    /// What `parse(const Json&)` makes of the stored value, else of the configuration's default. It throws to
    /// reject a value.
    template <class Parse>
    [[nodiscard]] auto readAs(std::string_view key, Parse&& parse) {
        std::optional<std::remove_cvref_t<std::invoke_result_t<Parse, const Json&>>> value;
        inspect(key, [&](const Json& stored) { value.emplace(parse(stored)); });
        return value;
    }

    template <JsonScalar T>
    void write(std::string_view key, const T& value, Save when = Save::Now);
    /// Null removes the key.
    void write(std::string_view key, const Json& value, Save when = Save::Now);
    void remove(std::string_view key, Save when = Save::Now);

    void save();
    /// The whole table.
    [[nodiscard]] const Json& get() const { return *table_; }

private:
    using Inspector = std::function<void(const Json&)>;

    void inspect(std::string_view key, const Inspector& inspector);
    bool inspectStored(std::string_view key, const Inspector& inspector);

    TableStore& store_;
    std::unique_ptr<Json> table_;
    std::unique_ptr<Json> defaults_;
    SaveOnLeaving saveOnLeaving_;
};

}  // namespace qz
