/*
 * Splits locale codes and works out the order in which locales are tried, with `fallbacks`
 * choosing or joining the chains that `ancestry` builds.
 */
#include "qzkivolibrary/ui/i18n/Variants.hpp"

#include <algorithm>

namespace qz::i18n::variants {
namespace {

constexpr std::string_view kSeparators = "-_";
constexpr auto kNotFound = std::string_view::npos;

}  // namespace

std::vector<std::string> ancestry(std::string_view locale) {
    std::vector<std::string> codes;
    for (auto start = locale.find_first_not_of(kSeparators); start != kNotFound;) {
        const auto end = locale.find_first_of(kSeparators, start);
        const std::string segment(locale.substr(start, end - start));
        codes.push_back(codes.empty() ? segment : codes.back() + '-' + segment);
        start = locale.find_first_not_of(kSeparators, end);
    }
    std::ranges::reverse(codes);
    return codes;
}

bool isParent(std::string_view parent, std::string_view child) {
    // The separator test keeps "fil" from passing as a child of "fi", and the size test keeps its
    // index in range.
    return child.size() > parent.size() && child.starts_with(parent) &&
           kSeparators.find(child[parent.size()]) != kNotFound;
}

std::string root(std::string_view locale) {
    const auto codes = ancestry(locale);
    return codes.empty() ? "" : codes.back();
}

std::vector<std::string> fallbacks(std::string_view locale, std::string_view fallbackLocale) {
    if (locale == fallbackLocale || isParent(fallbackLocale, locale)) return ancestry(locale);
    // The fallback's chain already holds the locale: "en" with "en-GB" gives "en-GB", "en".
    if (isParent(locale, fallbackLocale)) return ancestry(fallbackLocale);

    // Otherwise both chains are joined: "pt-BR" with "en" gives "pt-BR", "pt", "en".
    auto chain = ancestry(locale);
    for (auto& code : ancestry(fallbackLocale)) chain.push_back(std::move(code));
    return chain;
}

}  // namespace qz::i18n::variants
