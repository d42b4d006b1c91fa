#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The CRC-32 of the bytes, as zlib and PNG compute it: enough to find damage, not tampering.
[[nodiscard]] std::uint32_t crc32(std::string_view bytes);

}  // namespace engine
