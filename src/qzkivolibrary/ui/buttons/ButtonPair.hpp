#pragma once

#include <optional>

namespace qz {

/// A value for a button at rest (its "default" state) and one for while it is pressed.
template <class Value>
struct ButtonPair {
    Value normal{};
    std::optional<Value> over{};  ///< `normal` when absent

    [[nodiscard]] const Value& get(bool isOver) const { return isOver && over ? *over : normal; }
};

}  // namespace qz
