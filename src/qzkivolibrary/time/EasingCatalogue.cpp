/*
 * Turns an easing name into a curve and evaluates it for a point in time. The constructor splits
 * the name into a form and a family, and the call operator scales time to a fraction, bends it by
 * the family's "in" curve and maps the result onto the run. "out" and "inOut" are derived from
 * that one curve, so a new family needs just its "in" function.
 */
#include "qzkivolibrary/time/EasingCatalogue.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace qz {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kOvershoot = 1.70158;

// Each family is its "in" curve from (0, 0) to (1, 1). "out" is that curve turned half round, and "inOut"
// is one half of each.

template <int Exponent>
double power(double u) {
    return std::pow(u, Exponent);
}

double expo(double u) {
    // At u = 0 this is 2^-10, about 0.001, not 0. The call operator returns b itself at t <= 0, so
    // a run still starts exactly there.
    return std::exp2(10 * (u - 1));
}

double sine(double u) {
    return 1 - std::cos(u * kPi / 2);
}

double circ(double u) {
    return 1 - std::sqrt(1 - u * u);
}

double elastic(double u, double period) {
    return -expo(u) * std::sin((u - 1 - period / 4) * 2 * kPi / period);
}

double back(double u, double overshoot) {
    // Negative while u is below overshoot / (overshoot + 1), about 0.63 for kOvershoot, where the
    // value dips some 10% behind the start.
    return u * u * ((overshoot + 1) * u - overshoot);
}

double bounce(double u) {
    // Time runs backwards from the landing: u = 1 gives x = 0 and the value 1, u = 0 gives x =
    // 2.75 and 1 - (0.015625 + 0.984375) = 0.
    const double x = (1 - u) * 2.75;
    const auto arc = [x](double centre, double floor) { return 1 - ((x - centre) * (x - centre) + floor); };
    if (x < 1) return arc(0, 0);
    if (x < 2) return arc(1.5, 0.75);
    return x < 2.5 ? arc(2.25, 0.9375) : arc(2.625, 0.984375);
}

}  // namespace

struct NamedEasing::Family {
    std::string_view name;
    double (*in)(double);
    double (*half)(double) = in;  // the halves of "inOut", where they swing wider
};

NamedEasing::NamedEasing(std::string_view name) {
    static constexpr std::array<Family, 10> kFamilies{{
        {"Quad", power<2>},
        {"Cubic", power<3>},
        {"Quart", power<4>},
        {"Quint", power<5>},
        {"Expo", expo},
        {"Sine", sine},
        {"Circ", circ},
        {"Elastic", [](double u) { return elastic(u, 0.3); }, [](double u) { return elastic(u, 0.45); }},
        {"Back", [](double u) { return back(u, kOvershoot); },
         [](double u) { return back(u, 1.525 * kOvershoot); }},
        {"Bounce", bounce},
    }};
    static constexpr std::array<std::pair<std::string_view, Form>, 3> kForms{
        {{"in", Form::In}, {"out", Form::Out}, {"inOut", Form::InOut}}};

    for (const auto& [prefix, form] : kForms) {
        for (const Family& family : kFamilies) {
            // "inOutQuad" also starts with "in", but the rest, "OutQuad", is no family, so it
            // matches under "inOut" alone.
            if (!name.starts_with(prefix) || name.substr(prefix.size()) != family.name) continue;
            family_ = &family;
            form_ = form;
        }
    }
}

double NamedEasing::operator()(double t, double b, double c, double d) const {
    // Tested first, so a run of length 0 ends at once and the division below has a positive d.
    if (t >= d) return b + c;
    if (t <= 0) return b;
    const double u = t / d;
    if (!family_) return b + c * u;
    switch (form_) {
        case Form::In: return b + c * family_->in(u);
        case Form::Out: return b + c * (1 - family_->in(1 - u));
        case Form::InOut: break;
    }
    // For Quad, u = 0.25 gives 0.5² / 2 = 0.125 and u = 0.75 gives 1 - 0.125 = 0.875.
    return b + c * (u < 0.5 ? family_->half(2 * u) / 2 : 1 - family_->half(2 - 2 * u) / 2);
}

NamedEasing NamedEasing::mirror() const {
    NamedEasing mirrored = *this;
    // Since out(u) is 1 - in(1 - u), a run back with the other form retraces the way there.
    // "inOut" is its own mirror.
    if (form_ != Form::InOut) mirrored.form_ = form_ == Form::In ? Form::Out : Form::In;
    return mirrored;
}

}  // namespace qz
