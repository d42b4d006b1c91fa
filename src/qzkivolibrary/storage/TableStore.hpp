#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Directory.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

class ErrorSink;

/// A logical file.
struct Location {
    std::string fileName = "data.txt";
    engine::Directory directory = engine::Directory::Documents;

    auto operator<=>(const Location&) const = default;
};

/// Keeps whole tables under logical file names: `store.write(park, {"savedbuildings.json"})`.
///
/// A storage failure is sent as an error event and never thrown. What could not be read is not overwritten:
/// the next write first keeps it as "<name>-damaged", and is skipped if it cannot.
class TableStore {
public:
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;
    virtual ~TableStore() = default;

    /// Nothing when the file is missing or unusable.
    [[nodiscard]] std::optional<Json> read(const Location& location = {});
    /// When the file is missing or unusable, `defaultFile` is read instead and stored in its place.
    [[nodiscard]] std::optional<Json> read(const Location& location, const Location& defaultFile);
    /// Afterwards the file holds wholly the old table or wholly the new one.
    void write(const Json& table, const Location& location = {});

    /// Reads a file and makes a value of it with `parse(const Json&)`. If that throws, the file is reported
    /// as damaged and the answer is nothing, as for a missing one.
    template <class Parse>
    [[nodiscard]] auto readAs(const Location& location, Parse&& parse) {
        std::optional<std::remove_cvref_t<std::invoke_result_t<Parse, const Json&>>> value;
        inspect(location, [&](const Json& table) { value.emplace(parse(table)); });
        return value;
    }

    /// Reads a record of independent entries. An entry for which `take` throws costs only itself: the file is
    /// reported as damaged, once, and the other entries are still taken.
    void readEntries(const Location& location,
                     const std::function<void(const std::string& key, const Json& value)>& take);

    /// Says that the file decoded, but does not hold what was expected. Sends an error event that ends in
    /// `reason`, and keeps the file as "<name>-damaged" before it is next written.
    void reportDamaged(const Location& location, std::string_view reason);

protected:
    /// `moduleName`, a literal, begins the store's messages.
    TableStore(std::string_view moduleName, ErrorSink& errors) : moduleName_(moduleName), errors_(errors) {}

    [[nodiscard]] ErrorSink& errors() const { return errors_; }
    /// Decodes a stored text, or sends the error event that calls it a `noun`.
    [[nodiscard]] std::optional<Json> decode(std::string_view text, std::string_view fileName,
                                             std::string_view noun = "File") const;
    static void checkWritable(const Location& location);

private:
    friend class QZTableToDisk;  // passes damage on to its back end

    virtual std::optional<Json> readTable(const Location& location) = 0;
    virtual void writeTable(const Json& table, const Location& location) = 0;
    virtual void keepBeforeNextWrite(const Location& location) = 0;
    virtual std::optional<Json> adoptDefault(const Location& location, const Location& defaultFile);

    void inspect(const Location& location, const std::function<void(const Json&)>& inspector);

    std::string_view moduleName_;
    ErrorSink& errors_;
};

}  // namespace qz
