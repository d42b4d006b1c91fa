#pragma once

#include <utility>

namespace qz {

/// A field of a parameter record that every caller must give. It has no default, so a designated
/// initialiser that leaves it out does not compile; given, it reads as the value itself.
template <class T>
class Required {
public:
    Required() = delete;
    // Implicit both ways, so that it is filled and read like a plain field.
    Required(T value) : value_(std::move(value)) {}
    operator const T&() const { return value_; }
    [[nodiscard]] const T& get() const { return value_; }

private:
    T value_;
};

}  // namespace qz
