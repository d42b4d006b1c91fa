/*
 * Compares and fills JSON tables by walking the second table and recursing into each of its
 * entries. Equality is containment checked both ways, and merging is default-filling with
 * overwriting switched on.
 */
#include "qzkivolibrary/core/QZTable.hpp"

#include <nlohmann/json.hpp>

namespace qz {

bool compare(const Json& t1, const Json& t2) {
    if (t2.is_null()) return true;
    if (!isTable(t1) || !isTable(t2)) return t1 == t2;
    // Comes before the type test, so an empty list and an empty record match each other.
    if (t2.empty()) return true;
    if (t1.type() != t2.type()) return false;

    const Json absent;
    std::size_t position = 0;
    for (auto entry = t2.begin(); entry != t2.end(); ++entry, ++position) {
        const Json* own = t1.is_object() ? findField(t1, entry.key()) : nullptr;
        if (t1.is_array() && position < t1.size()) own = &t1[position];
        // An entry that `t1` lacks is compared as null, so it passes only where `t2` holds null
        // too.
        if (!compare(own ? *own : absent, *entry)) return false;
    }
    return true;
}

bool equals(const Json& t1, const Json& t2) {
    return compare(t1, t2) && compare(t2, t1);
}

Json& merge(Json& t1, const Json& t2) {
    return insertDefaultKeys(t1, t2, true);
}

Json& insertDefaultKeys(Json& main, const Json& defaults, bool overwrite) {
    if (defaults.is_null()) return main;
    const bool bothTables = isTable(main) && isTable(defaults);
    if (bothTables && defaults.empty()) return main;

    if (bothTables && main.type() == defaults.type()) {
        std::size_t position = 0;
        for (auto entry = defaults.begin(); entry != defaults.end(); ++entry, ++position) {
            // Skipped before the lookup below, which would otherwise create the key in `main`.
            if (entry->is_null()) continue;
            // Indexing adds a missing key or position as null, which the recursion then fills: [1]
            // with defaults [5, 6] becomes [1, 6].
            insertDefaultKeys(main.is_object() ? main[entry.key()] : main[position], *entry, overwrite);
        }
    } else if (overwrite || main.is_null() || (bothTables && main.empty())) {
        main = defaults;
    }
    return main;
}

double minElement(std::span<const double> list) {
    return list.empty() ? 10000 : std::ranges::min(list);
}

}  // namespace qz
