/*
 * Computes a CRC-32 over a byte view with one libdeflate call.
 */
#include "engine/io/Checksum.hpp"

#include <libdeflate.h>

namespace engine {

std::uint32_t crc32(std::string_view bytes) {
    return static_cast<std::uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size()));
}

}  // namespace engine
