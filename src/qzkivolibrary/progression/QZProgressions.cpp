/*
 * Implements the kinds of number sequence behind the Sequence interface, each built by a factory
 * that hands out a shared pointer to const. Callers see just at(), which takes the index as a
 * double, so each kind settles what a fractional or negative index means. Table alone can answer
 * nothing; Factorial alone changes after construction, as its lookups extend a store of values.
 */
#include "qzkivolibrary/progression/QZProgressions.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace qz::QZProgressionsModule {
namespace {

class Table final : public Sequence {
public:
    explicit Table(std::vector<double> entries) : entries_(std::move(entries)) {}
    // With the entries {10, 20, 30}, index 2 gives 20, while 0, 2.5 and 7 all give 30. The range
    // is checked before the cast, so a negative index never becomes an unsigned position.
    [[nodiscard]] std::optional<double> at(double index) const override {
        if (entries_.empty()) return std::nullopt;
        if (index >= 1 && index <= static_cast<double>(entries_.size()) && std::floor(index) == index) {
            return entries_[static_cast<std::size_t>(index) - 1];
        }
        return entries_.back();
    }

private:
    std::vector<double> entries_;
};

class Factorial final : public Sequence {
public:
    [[nodiscard]] std::optional<double> at(double index) const override {
        if (index < 0 || std::floor(index) != index) return std::numeric_limits<double>::quiet_NaN();
        // Past 170 every value is infinite, so the store need not grow further.
        if (index > 171) return std::numeric_limits<double>::infinity();
        const auto wanted = static_cast<std::size_t>(index);
        // The size of the store is the next index to fill: holding {1, 1, 2}, it appends 2 * 3 =
        // 6, which is 3!.
        while (values_.size() <= wanted)
            values_.push_back(values_.back() * static_cast<double>(values_.size()));
        return values_[wanted];
    }

private:
    // Starts with 0! = 1, since the growth loop multiplies the last value and needs one to exist.
    mutable std::vector<double> values_{1};
};

class Constant final : public Sequence {
public:
    explicit Constant(double value) : value_(value) {}
    [[nodiscard]] std::optional<double> at(double /*index*/) const override { return value_; }

private:
    double value_;
};

class Linear final : public Sequence {
public:
    Linear(double a, double b) : a_(a), b_(b) {}
    [[nodiscard]] std::optional<double> at(double index) const override { return a_ * index + b_; }

private:
    double a_;
    double b_;
};

class Exponential final : public Sequence {
public:
    explicit Exponential(double base) : base_(base) {}
    [[nodiscard]] std::optional<double> at(double index) const override { return std::pow(base_, index); }

private:
    double base_;
};

}  // namespace

SequencePtr tableProgression(std::vector<double> progressionTable) {
    return std::make_shared<Table>(std::move(progressionTable));
}

SequencePtr factorial() {
    return std::make_shared<Factorial>();
}

SequencePtr constant(double value) {
    return std::make_shared<Constant>(value);
}

SequencePtr linear(double a, double b) {
    return std::make_shared<Linear>(a, b);
}

SequencePtr exponential(double base) {
    return std::make_shared<Exponential>(base);
}

}  // namespace qz::QZProgressionsModule
