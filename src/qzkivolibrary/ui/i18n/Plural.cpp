/*
 * Picks the plural category of a number. A lookup takes the absolute value, finds the first
 * language family that lists the locale's code and runs its rule; an unlisted code goes to the
 * replaceable default rule, or to the English one when none is set. Within a rule the tests run
 * from top to bottom, so later ones rely on what earlier ones have already returned.
 */
#include "qzkivolibrary/ui/i18n/Plural.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace qz::i18n {
namespace {

using enum PluralCategory;

bool isWhole(double n) {
    return n == std::floor(n);
}

/// Ranges hold whole numbers only.
bool within(double n, double first, double last) {
    return isWhole(n) && n >= first && n <= last;
}

// Keeps the fraction: 21.5 gives 1.5, so comparing the result with a whole number rules fractions
// out too.
double mod10(double n) {
    return std::fmod(n, 10);
}

double mod100(double n) {
    return std::fmod(n, 100);
}

PluralCategory english(double n) {
    return n == 1 ? One : Other;
}

PluralCategory zeroIsSingular(double n) {
    return n == 0 || n == 1 ? One : Other;
}

// 103 leaves 3 and is Few, 111 leaves 11 and is Many. 100 to 102 leave 0 to 2, which no range
// takes, and end as Other, like fractions.
PluralCategory arabic(double n) {
    if (n == 0) return Zero;
    if (n == 1) return One;
    if (n == 2) return Two;
    if (within(mod100(n), 3, 10)) return Few;
    return within(mod100(n), 11, 99) ? Many : Other;
}

PluralCategory noPlural(double /*n*/) {
    return Other;
}

PluralCategory russian(double n) {
    // Fractions must leave here, because the last line would make them Many.
    if (!isWhole(n)) return Other;
    if (mod10(n) == 1 && mod100(n) != 11) return One;
    // 22 is Few, but 12 is Many because of the exception for 12 to 14; 11 also ends here as Many.
    return within(mod10(n), 2, 4) && !within(mod100(n), 12, 14) ? Few : Many;
}

PluralCategory breton(double n) {
    // The tens digit: 71 gives 7 and skips the block, so it is Other, while 21 is One.
    const double tens = std::floor(mod100(n) / 10);
    if (tens != 1 && tens != 7 && tens != 9) {
        if (mod10(n) == 1) return One;
        if (mod10(n) == 2) return Two;
        if (within(mod10(n), 3, 4) || mod10(n) == 9) return Few;
    }
    // Zero needs its own test, since its remainder is 0 as well.
    return n != 0 && std::fmod(n, 1'000'000) == 0 ? Many : Other;
}

PluralCategory czech(double n) {
    if (n == 1) return One;
    return within(n, 2, 4) ? Few : Other;
}

PluralCategory welsh(double n) {
    if (n == 0) return Zero;
    if (n == 1) return One;
    if (n == 2) return Two;
    if (n == 3) return Few;
    return n == 6 ? Many : Other;
}

// Takes in 0 and fractions: 1.5 is One.
PluralCategory french(double n) {
    return n < 2 ? One : Other;
}

PluralCategory irish(double n) {
    if (n == 1) return One;
    if (n == 2) return Two;
    if (within(n, 3, 6)) return Few;
    return within(n, 7, 10) ? Many : Other;
}

// 11 and 12 also lie within 3 to 19, so they have to be tested before that range.
PluralCategory gaelic(double n) {
    if (n == 1 || n == 11) return One;
    if (n == 2 || n == 12) return Two;
    return within(n, 3, 19) ? Few : Other;
}

// 21, 22 and 40 are One; 23 and 30 are Other.
PluralCategory manx(double n) {
    return within(mod10(n), 1, 2) || std::fmod(n, 20) == 0 ? One : Other;
}

PluralCategory withDual(double n) {
    if (n == 1) return One;
    return n == 2 ? Two : Other;
}

PluralCategory colognian(double n) {
    return n == 0 ? Zero : english(n);
}

PluralCategory langi(double n) {
    return n == 0 ? Zero : french(n);
}

PluralCategory lithuanian(double n) {
    // Comes first, or 11 would be One and 12 Few by their last digit.
    if (within(mod100(n), 11, 19)) return Other;
    if (mod10(n) == 1) return One;
    return within(mod10(n), 2, 9) ? Few : Other;
}

PluralCategory latvian(double n) {
    if (n == 0) return Zero;
    return mod10(n) == 1 && mod100(n) != 11 ? One : Other;
}

// Only 11 itself is excepted: 111 is One here, but Other in the latvian rule.
PluralCategory macedonian(double n) {
    return mod10(n) == 1 && n != 11 ? One : Other;
}

PluralCategory romanian(double n) {
    if (n == 1) return One;
    // 0 is named apart because the range starts at 1: 101 is Few, 100 is Other.
    return n == 0 || within(mod100(n), 1, 19) ? Few : Other;
}

PluralCategory maltese(double n) {
    if (n == 1) return One;
    if (n == 0 || within(mod100(n), 2, 10)) return Few;
    return within(mod100(n), 11, 19) ? Many : Other;
}

// Only 1 itself is One: 21 is Many, 22 is Few and 12 is Many.
PluralCategory polish(double n) {
    if (n == 1) return One;
    if (!isWhole(n)) return Other;
    return within(mod10(n), 2, 4) && !within(mod100(n), 12, 14) ? Few : Many;
}

PluralCategory slovenian(double n) {
    if (mod100(n) == 1) return One;
    if (mod100(n) == 2) return Two;
    return within(mod100(n), 3, 4) ? Few : Other;
}

PluralCategory tamazight(double n) {
    return within(n, 0, 1) || within(n, 11, 99) ? One : Other;
}

struct LanguageFamily {
    PluralCategory (*rule)(double);
    /// Each code has a blank on both sides.
    std::string_view codes;
};

// Searched from the top. The pieces of a long list are joined without a separator, so each
// continued piece has to begin with a blank.
constexpr LanguageFamily kFamilies[] = {
    {english,
     " af asa bem bez bg bn brx ca cgg chr da de dv ee el en eo es et eu fi fo fur fy gl gsw gu ha"
     " haw he is it jmc kaj kcg kk kl ksb ku lb lg mas ml mn mr nah nb nd ne nl nn no nr ny nyn om"
     " or pa pap ps pt rm rof rwk saq seh sn so sq ss ssy st sv sw syr ta te teo tig tk tn ts ur ve"
     " vun wae xh xog zu "},
    {zeroIsSingular, " ak am bh fil guw hi ln mg nso shi ti tl wa "},
    {arabic, " ar "},
    {noPlural,
     " az bm bo dz fa hu id ig ii ja jv ka kde kea km kn ko lo ms my root sah ses sg th to tr vi wo"
     " yo zh "},
    {russian, " be bs hr ru sh sr uk "},
    {breton, " br "},
    {czech, " cs sk "},
    {welsh, " cy "},
    {french, " ff fr kab "},
    {irish, " ga "},
    {gaelic, " gd "},
    {manx, " gv "},
    {withDual, " iu kw naq se sma smi smj smn sms "},
    {colognian, " ksh "},
    {langi, " lag "},
    {lithuanian, " lt "},
    {latvian, " lv "},
    {macedonian, " mk "},
    {romanian, " mo ro "},
    {maltese, " mt "},
    {polish, " pl "},
    {slovenian, " sl "},
    {tamazight, " tzm "},
};

}  // namespace

std::string_view nameOf(PluralCategory category) {
    // In the order of the enum, whose values are the indexes here.
    constexpr std::array<std::string_view, 6> kNames{"zero", "one", "two", "few", "many", "other"};
    return kNames.at(static_cast<std::size_t>(category));
}

PluralCategory Plural::get(std::string_view locale, double n) const {
    if (locale.empty()) {
        throw std::invalid_argument(
            "Expected param locale of function i18n.plural.get to be a string, but got  (a value of type "
            "string) instead");
    }
    const double amount = std::abs(n);
    // The added blanks make the search match whole codes: " e " is not found in " ee ". A code
    // with a region, such as "en_US", is not listed and gets the default rule.
    const auto code = fmt::format(" {} ", locale);
    for (const auto& family : kFamilies) {
        if (family.codes.find(code) != std::string_view::npos) return family.rule(amount);
    }
    return defaultRule_ ? defaultRule_(amount) : english(amount);
}

// An empty rule has the same effect as reset().
void Plural::setDefaultFunction(Rule rule) {
    defaultRule_ = std::move(rule);
}

void Plural::reset() {
    defaultRule_ = nullptr;
}

}  // namespace qz::i18n
