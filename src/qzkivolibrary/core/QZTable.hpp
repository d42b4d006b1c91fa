#pragma once

#include "qzkivolibrary/core/Json.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace qz {

// Tables are JSON records, keyed by name, and lists, keyed by position. A null counts as absent.

/// Whether `t1` holds everything that `t2` holds, at every depth.
[[nodiscard]] bool compare(const Json& t1, const Json& t2);
[[nodiscard]] bool equals(const Json& t1, const Json& t2);

/// Writes every entry of `t2` into `t1`. Nested tables are merged, lists position by position.
Json& merge(Json& t1, const Json& t2);

/// Gives `main` the entries that it lacks, at every depth; with `overwrite` also those that it has.
Json& insertDefaultKeys(Json& main, const Json& defaults, bool overwrite = false);

/// Appends, in order and once each, the elements that the list does not hold yet.
template <class T>
void unionArray(std::vector<T>& list, const std::vector<T>& more) {
    for (const T& element : more) {
        if (std::ranges::find(list, element) == list.end()) list.push_back(element);
    }
}

/// Moves what is less than the pivot before it, within `left` to `right` inclusive, and yields the pivot's
/// final position.
template <class T, class Less = std::less<>>
std::size_t partition(std::vector<T>& list, std::size_t left, std::size_t right, std::size_t pivotIndex,
                      Less less = {}) {
    std::swap(list[pivotIndex], list[right]);
    std::size_t store = left;
    for (std::size_t index = left; index < right; ++index) {
        if (less(list[index], list[right])) std::swap(list[index], list[store++]);
    }
    std::swap(list[right], list[store]);
    return store;
}

/// Sorts `left` to `right` inclusive in place, partitioning around the middle element each time; elements
/// that compare equal may change their order.
template <class T, class Less = std::less<>>
void quicksort(std::vector<T>& list, std::size_t left, std::size_t right, Less less = {}) {
    if (right <= left) return;
    const std::size_t pivot = partition(list, left, right, left + (right - left) / 2, less);
    if (pivot > left) quicksort(list, left, pivot - 1, less);
    quicksort(list, pivot + 1, right, less);
}

template <class T, class Less = std::less<>>
void quicksort(std::vector<T>& list, Less less = {}) {
    if (!list.empty()) quicksort(list, 0, list.size() - 1, less);
}

/// The smallest element; 10000 for an empty list.
[[nodiscard]] double minElement(std::span<const double> list);

}  // namespace qz
