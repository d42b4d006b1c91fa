#pragma once

#include <functional>
#include <string_view>

namespace qz::i18n {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

/// The category's key in a strings file.
[[nodiscard]] std::string_view nameOf(PluralCategory category);

/// Which form of a text each language uses for a number.
class Plural {
public:
    /// Receives the number's absolute value.
    using Rule = std::function<PluralCategory(double n)>;

    /// Applies the rule of exactly the code `locale`, or else the default rule.
    [[nodiscard]] PluralCategory get(std::string_view locale, double n) const;

    void setDefaultFunction(Rule rule);
    /// Makes English the default rule again.
    void reset();

private:
    Rule defaultRule_;
};

}  // namespace qz::i18n
