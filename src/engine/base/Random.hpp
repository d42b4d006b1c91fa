#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

/// The source of all chance. A seed gives the same numbers on every machine, which the standard distributions
/// do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }

    /// From 0 up to, but not including, 1.
    [[nodiscard]] double fraction();
    /// From `low` up to, but not including, `high`.
    [[nodiscard]] double between(double low, double high) { return low + (high - low) * fraction(); }
    /// From `low` to `high`, both included. Throws when the interval is empty.
    [[nodiscard]] int integer(int low, int high);
    /// A position in a list of `size` elements. Throws when there are none.
    [[nodiscard]] std::size_t index(std::size_t size);

    template <class List>
    [[nodiscard]] auto& pick(List& list) {
        return list[index(std::size(list))];
    }

    template <class List>
    void shuffle(List& list) {
        using std::swap;
        for (std::size_t left = std::size(list); left > 1; --left) swap(list[left - 1], list[index(left)]);
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
