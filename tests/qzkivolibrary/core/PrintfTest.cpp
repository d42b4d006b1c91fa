/*
 * Runs formatPrintf on one format and one argument at a time, covering the conversions it makes
 * and the formats it refuses.
 */
#include "qzkivolibrary/core/Printf.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace qz {
namespace {

TEST(Printf, ConvertsItsArgumentToSuitTheLetter) {
    // %d drops the fraction towards zero, and %x turns the text "255" into a number first.
    // Infinity has no integer form and prints as "inf".
    const std::tuple<const char*, PrintfArgument, const char*> cases[] = {
        {"%d", -4.7, "-4"},
        {"frame%02d", 3, "frame03"},
        {"%.1f%%", 12.34, "12.3%"},
        {"%x %%", "255", "ff %"},
        {"%c", 65, "A"},
        {"%s", 1e6, "1000000"},
        {"%-3s|", "a", "a  |"},
        {"%d", std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [format, argument, expected] : cases)
        EXPECT_EQ(formatPrintf(format, argument), expected);
}

TEST(Printf, RefusesWhatItCannotFill) {
    for (const char* format : {"%", "%n", "%*d", "%999999d", "%s %s", "%d"}) {
        EXPECT_THROW((void)formatPrintf(format, "text"), std::invalid_argument) << format;
    }
}

}  // namespace
}  // namespace qz
