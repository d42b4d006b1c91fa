/*
 * Checks how a reward is divided into tokens and that the tokens together carry the full amount.
 */
#include "taffyton/buildings/Tokens.hpp"

#include <gmock/gmock.h>

namespace taffyton {
namespace {

// The share is rounded down and the last token takes what remains: 1000 coins in three give 333,
// 333 and 334.
TEST(Tokens, ARewardIsSplitEvenlyWithTheRestInTheLastToken) {
    // The count of tokens depends on the credit as well as the quantity: 100 coins make two
    // tokens, 100 experience five. A reward of nothing makes none, and neither do paint buckets,
    // whatever their quantity of 5.
    const std::pair<Amount, std::vector<double>> cases[] = {{coins(0), {}},
                                                            {coins(99), {99}},
                                                            {coins(100), {50, 50}},
                                                            {coins(1000), {333, 333, 334}},
                                                            {gems(2), {1, 1}},
                                                            {gems(7), {2, 2, 3}},
                                                            {{kExperience, 30}, {15, 15}},
                                                            {{kExperience, 100}, {20, 20, 20, 20, 20}},
                                                            {{kCreditPaintBucket, 5}, {}}};
    for (const auto& [reward, expected] : cases) {
        std::vector<double> values;
        for (const Amount token : splitIntoTokens(reward)) values.push_back(token.quantity);
        EXPECT_EQ(values, expected) << reward.quantity << ' ' << reward.credit;
    }
}

}  // namespace
}  // namespace taffyton
