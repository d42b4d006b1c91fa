#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qz {

/// A numeric sequence: a function from an index (a level, a step) to a number.
class Sequence {
public:
    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    virtual ~Sequence() = default;

    /// Nothing only where the kind says so.
    [[nodiscard]] virtual std::optional<double> at(double index) const = 0;
};

using SequencePtr = std::shared_ptr<const Sequence>;

/// The kinds of sequence, made by these factories.
namespace QZProgressionsModule {

/// Entry `i` of the list (from 1); for an index without one, the last entry; nothing for an empty list.
[[nodiscard]] SequencePtr tableProgression(std::vector<double> progressionTable);
/// `i!` for whole `i` from 0, infinite from 171 on; each keeps the values it has worked out. Not a number for
/// any other index.
[[nodiscard]] SequencePtr factorial();
[[nodiscard]] SequencePtr constant(double value);
/// `a * i + b`.
[[nodiscard]] SequencePtr linear(double a = 1, double b = 0);
/// `base` to the power `i`.
[[nodiscard]] SequencePtr exponential(double base);

}  // namespace QZProgressionsModule

}  // namespace qz
