/*
 * Splits a reward into a few tokens, one for each step that its amount reaches in the table of its
 * credit.
 */
#include "taffyton/buildings/Tokens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace taffyton {
namespace {

/// A reward has one token for each of these amounts that it reaches.
std::span<const double> amountCurrencyPerValue(std::string_view credit) {
    static constexpr std::array kCoinSteps{1.0, 100.0, 750.0};
    static constexpr std::array kGemSteps{1.0, 2.0, 3.0};
    static constexpr std::array kExperienceSteps{1.0, 25.0, 50.0, 75.0, 100.0};
    if (credit == kCreditSoftCurrency) return kCoinSteps;
    if (credit == kCreditHardCurrency) return kGemSteps;
    if (credit == kExperience) return kExperienceSteps;
    return {};
}

}  // namespace

std::vector<Amount> splitIntoTokens(Amount reward) {
    const auto steps = amountCurrencyPerValue(reward.credit);
    const auto count = std::ranges::count_if(steps, [&](double step) { return reward.quantity >= step; });
    // Also the way out for a credit without steps; past it, the division and `back()` below have
    // at least one token.
    if (count == 0) return {};

    // The last token takes what rounding leaves over: 1000 coins reach 3 steps and split into 333,
    // 333 and 334.
    const double share = std::floor(reward.quantity / static_cast<double>(count));
    std::vector<Amount> tokens(static_cast<std::size_t>(count), {reward.credit, share});
    tokens.back().quantity = reward.quantity - static_cast<double>(count - 1) * share;
    return tokens;
}

}  // namespace taffyton
