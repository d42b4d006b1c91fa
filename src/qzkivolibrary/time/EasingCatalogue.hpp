#pragma once

#include <string_view>

namespace qz {

/// One of the 31 easings of `QZTransitionImproved`: "linear", and "in", "out" or "inOut" followed by Quad,
/// Cubic, Quart, Quint, Expo, Sine, Circ, Elastic, Back or Bounce.
class NamedEasing {
public:
    /// Any other name is linear.
    explicit NamedEasing(std::string_view name);

    /// The value at time `t` of a run of length `d` that starts at `b` and changes by `c`.
    [[nodiscard]] double operator()(double t, double b, double c, double d) const;

    /// The easing of the way back: "in" and "out" change places.
    [[nodiscard]] NamedEasing mirror() const;

private:
    enum class Form { In, Out, InOut };
    struct Family;

    const Family* family_ = nullptr;  // null for linear
    Form form_ = Form::InOut;
};

}  // namespace qz
