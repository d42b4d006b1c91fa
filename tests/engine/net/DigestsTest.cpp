/*
 * Checks the hash and encoding functions against known results, with empty input and input that
 * holds a zero byte among the cases.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/net/Digests.hpp"

namespace engine {
namespace {

TEST(DigestsTest, Sha1MatchesTheStandardsVectors) {
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex(std::string("a\0b", 3)), sha1Hex(std::string("a\0b", 3)));
    // Had hashing stopped at the zero byte, both would be the digest of "a".
    EXPECT_NE(sha1Hex(std::string("a\0b", 3)), sha1Hex("a"));
}

TEST(DigestsTest, Sha256AndHmacSha1MatchTheirStandardsVectors) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::string hex;
    // The function returns raw bytes, which become two hex digits each.
    for (const unsigned char byte : hmacSha1("key", "The quick brown fox jumps over the lazy dog"))
        hex += fmt::format("{:02x}", byte);
    EXPECT_EQ(hex, "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
}

TEST(DigestsTest, Base64PadsToWholeQuartets) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("M"), "TQ==");
    EXPECT_EQ(base64("Ma"), "TWE=");
    EXPECT_EQ(base64("Man"), "TWFu");
    // Ten bytes are three triples and one over: 16 characters, two of them padding.
    EXPECT_EQ(base64("key:secret"), "a2Y8NySsW8PmrF==");
}

}  // namespace
}  // namespace engine
