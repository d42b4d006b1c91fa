/*
 * Turns records into rows and back through a list of column readers and writers, one per declared
 * field, while the base class builds and runs the SQL. A save gathers the values that are present,
 * inserts or updates the row, then runs the added steps. The finders all end in one query
 * function, which makes a record of each row. Fields have to be declared before the first save or
 * search, since both see only those declared so far.
 */
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/sql/FieldTypes.hpp"
#include "qzkivolibrary/storage/sql/PersistentTable.hpp"

namespace qz {

/// The base of a stored record. `KeyType` is `std::int64_t`, which SQLite assigns, or `std::string`.
template <class KeyType = std::int64_t>
struct PersistentRecord {
    using Key = KeyType;

    // May stay empty before an insert when the key is an integer; a text key has to be set by
    // then.
    std::optional<Key> id{};
    /// Decides between an insert and an update.
    bool existsInDatabase = false;
};

/// Maps the struct `Record`, which derives from `PersistentRecord`, onto an SQLite table.
///
///     struct Pet : PersistentRecord<> { std::optional<std::string> name; };
///     PersistentClass<Pet> pets(db, "Pet");
///     pets.has_p("name", &Pet::name);
template <class Record>
class PersistentClass : public PersistentTable {
public:
    using Key = typename Record::Key;
    using PersistentTable::PersistentTable;

    /// Declares a stored field, of any type that FieldTypes.hpp knows. An absent value is left out of a save.
    template <class Value>
    void has_p(std::string_view column, std::optional<Value> Record::*member) {
        fields_.push_back({
            .column = std::string(column),
            .get = [member](const Record& record) -> std::optional<SqlValue> {
                // An empty result skips the column, whereas a `Nullable` without a value counts as
                // present and gives SqlNull, which is written.
                if (!(record.*member)) return std::nullopt;
                return toSql(*(record.*member));
            },
            .set = [member](Record& record,
                            const SqlValue& stored) { return fromSql(stored, (record.*member).emplace()); },
        });
    }

    /// Adds a step to every save, after the record has its key.
    void afterSave(std::function<void(Record&)> step) { afterSave_.push_back(std::move(step)); }

    [[nodiscard]] std::vector<Record> find() { return findWhere({}); }

    [[nodiscard]] std::optional<Record> find(const Key& key) { return findFirstBy(primaryKey(), toSql(key)); }

    /// `condition` is SQL, so anything that comes from outside belongs in `values`.
    [[nodiscard]] std::vector<Record> findWhere(std::string_view condition,
                                                const std::vector<SqlValue>& values = {}) {
        return find_by_sql(selectStatement("*", condition), values);
    }

    [[nodiscard]] std::vector<Record> find_by(std::string_view column, const SqlValue& value) {
        // In SQL `column = NULL` is true for no row, so the search would quietly come back empty.
        // Rows with NULL are found by findWhere with `IS NULL`.
        if (std::holds_alternative<SqlNull>(value))
            throw std::invalid_argument("Cannot find without a value");
        return findWhere(equalsParameter(column), {value});
    }

    [[nodiscard]] std::optional<Record> findFirstBy(std::string_view column, const SqlValue& value) {
        // Every match is read and converted though one is kept, and no order is asked for, so
        // which comes first is up to SQLite.
        auto found = find_by(column, value);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    }

    [[nodiscard]] std::vector<Record> find_by_sql(const std::string& statement,
                                                  const std::vector<SqlValue>& values = {}) {
        std::vector<Record> records;
        // A statement may select fewer columns: with only `id` and `name`, the other fields stay
        // absent, and a later save leaves their columns alone.
        for (const SqlRow& row : nrows(statement, values)) records.push_back(recordOf(row));
        return records;
    }

    Record create(Record record) {
        save(record);
        return record;
    }

    std::vector<Record> create(std::vector<Record> records) {
        for (Record& record : records) save(record);
        return records;
    }

    /// Inserts or updates the record's row, and answers its key.
    Key save(Record& record) {
        Assignments assignments;
        for (const Field& field : fields_) {
            if (auto value = field.get(record)) assignments.emplace_back(field.column, std::move(*value));
        }
        if (record.existsInDatabase) {
            updateRow(toSql(keyOf(record)), std::move(assignments));
        } else {
            constexpr bool keyIsAssigned = std::is_integral_v<Key>;
            // With an integer key, id 7 is inserted as 7, and an absent id leaves the column out
            // so that SQLite picks one. With a text key, keyOf throws here when there is none,
            // before anything is written.
            if (record.id || !keyIsAssigned) assignments.emplace_back(primaryKey(), toSql(keyOf(record)));
            [[maybe_unused]] const std::int64_t rowId = insertRow(std::move(assignments));
            if constexpr (keyIsAssigned) record.id = record.id.value_or(rowId);
            // Set before the steps run, so a step that saves this record again updates its row
            // instead of inserting another.
            record.existsInDatabase = true;
        }
        for (const auto& step : afterSave_) step(record);
        return keyOf(record);
    }

    /// Deletes the record's row.
    void remove(Record& record) {
        deleteRow(toSql(keyOf(record)));
        // The id stays, so a later save inserts the record again under the same key.
        record.existsInDatabase = false;
    }

private:
    struct Field {
        std::string column;
        std::function<std::optional<SqlValue>(const Record&)> get;
        std::function<bool(Record&, const SqlValue&)> set;
    };

    [[nodiscard]] const Key& keyOf(const Record& record) const {
        if (!record.id) throw std::invalid_argument(fmt::format("A record of class {} has no key", name()));
        return *record.id;
    }

    [[nodiscard]] Record recordOf(const SqlRow& row) const {
        const auto take = [&](const std::string& column, const auto& assign) {
            const auto stored = row.find(column);
            // A NULL column is missing from the row, as is one that was not selected. Neither is
            // an error: the field stays absent.
            if (stored != row.end() && !assign(stored->second)) {
                throw std::runtime_error(
                    fmt::format("Invalid type for attribute '{}' of {}", column, name()));
            }
        };
        Record record;
        record.existsInDatabase = true;
        take(primaryKey(), [&](const SqlValue& stored) { return fromSql(stored, record.id.emplace()); });
        for (const Field& field : fields_) {
            take(field.column, [&](const SqlValue& stored) { return field.set(record, stored); });
        }
        return record;
    }

    std::vector<Field> fields_;
    std::vector<std::function<void(Record&)>> afterSave_;
};

}  // namespace qz
