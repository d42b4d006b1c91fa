#pragma once

#include <string>

namespace support {

/// The contents of an Ogg Vorbis file: a mono sine wave of amplitude 0.5.
[[nodiscard]] std::string oggTone(double milliseconds, double hertz = 440);

}  // namespace support
