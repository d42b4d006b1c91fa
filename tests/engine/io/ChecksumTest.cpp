#include "engine/io/Checksum.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The digests of the saves are kept on disk: a build must compute those that the builds before it wrote.
TEST(ChecksumTest, IsTheStandardCrc32) {
    EXPECT_EQ(crc32(""), 0U);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926U);
}

}  // namespace
}  // namespace engine::test
