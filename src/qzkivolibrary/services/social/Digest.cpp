/*
 * Wraps OpenSSL's hashing and Base64 routines for callers that work with strings. The two hash
 * functions throw when OpenSSL reports a failure.
 */
#include "qzkivolibrary/services/social/Digest.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace qz {

std::string sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int index = 0; index < size; ++index) {
        // The high half of the byte comes first: 0xA7 gives 10, written "a", and then 7.
        hex += kHex[digest[index] >> 4U];
        hex += kHex[digest[index] & 15U];
    }
    return hex;
}

std::string hmacSha1(std::string_view key, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac.data(), &size) == nullptr)
        throw std::runtime_error("HMAC-SHA1 failed");
    // The size is passed along because raw bytes may include zeros, which would cut short a string
    // built from the pointer alone.
    return {reinterpret_cast<const char*>(mac.data()), size};
}

std::string base64(std::string_view bytes) {
    // Each started group of three bytes takes four characters, so 4 bytes need 4 * (6 / 3) = 8.
    // The NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

}  // namespace qz
