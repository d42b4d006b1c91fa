/*
 * Wraps OpenSSL's one-shot digest calls, which take their whole input at once. The two plain
 * digests come out as text through `hexOf`, while the HMAC stays raw.
 */
#include "engine/net/Digests.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

// Pads each byte to two digits, so 10 becomes "0a" and the text is twice as long as the digest.
std::string hexOf(const unsigned char* digest, std::size_t size) {
    std::string hex;
    hex.reserve(2 * size);
    for (std::size_t index = 0; index < size; ++index)
        fmt::format_to(std::back_inserter(hex), "{:02x}", digest[index]);
    return hex;
}

}  // namespace

std::string sha1Hex(std::string_view bytes) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return hexOf(digest.data(), digest.size());
}

std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // The buffer fits OpenSSL's largest digest, so only the `size` bytes written are used.
    return hexOf(digest.data(), size);
}

std::string hmacSha1(std::string_view key, std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac.data(), &size) == nullptr)
        throw std::runtime_error("HMAC-SHA1 failed");
    // The length is given because a raw MAC may hold zero bytes.
    return {reinterpret_cast<const char*>(mac.data()), size};
}

std::string base64(std::string_view bytes) {
    // Each group of up to 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8. The
    // encoder's closing NUL falls on the string's own terminator.
    std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

}  // namespace engine
