#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/sql/PersistentClass.hpp"

namespace qz {

/// The `has_one` link: a `Record` points at one `Owned` through a foreign key, which the link declares.
template <class Record, class Owned>
class HasOne {
public:
    using ForeignKey = std::optional<typename Owned::Key> Record::*;

    /// The column is by default "<owned table>_<owned key>".
    HasOne(PersistentClass<Record>& records, PersistentClass<Owned>& owned, ForeignKey foreignKey,
           std::string column = {})
        : records_(records),
          owned_(owned),
          foreignKey_(foreignKey),
          column_(column.empty() ? owned.tableName() + "_" + owned.primaryKey() : std::move(column)) {
        records_.has_p(column_, foreignKey_);
    }

    void set(Record& record, const Owned& owned) const { record.*foreignKey_ = owned.id; }

    [[nodiscard]] std::optional<Owned> get(const Record& record) const {
        if (!(record.*foreignKey_)) return std::nullopt;
        return owned_.find(*(record.*foreignKey_));
    }

private:
    template <class, class>
    friend class HasMany;

    PersistentClass<Record>& records_;
    PersistentClass<Owned>& owned_;
    ForeignKey foreignKey_;
    std::string column_;
};

/// The `has_many` link: the `Member`s whose `HasOne` link points at an `Owner`.
template <class Owner, class Member>
class HasMany {
public:
    /// Members put in an owner's `pending` list are linked to it and saved after its next save, then
    /// forgotten.
    HasMany(const HasOne<Member, Owner>& link, std::vector<Member> Owner::*pending) : link_(link) {
        link.owned_.afterSave([link, pending](Owner& owner) {
            for (Member& member : owner.*pending) {
                link.set(member, owner);
                link.records_.save(member);
            }
            (owner.*pending).clear();
        });
    }

    [[nodiscard]] std::vector<Member> get(const Owner& owner) const {
        if (!owner.id) return {};
        return link_.records_.find_by(link_.column_, toSql(*owner.id));
    }

private:
    HasOne<Member, Owner> link_;
};

}  // namespace qz
