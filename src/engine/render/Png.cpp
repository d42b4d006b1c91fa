#include "engine/render/PngDecoder.hpp"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kChannels = 4;
constexpr std::uint32_t kLargestSide = 16384;
static_assert(sizeof(Pixel) == kChannels);

enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::runtime_error damaged(std::string_view why) {
    return std::runtime_error("a damaged PNG: " + std::string(why));
}

int paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

/// Undoes the filter of `row` in place. `above` is the row before it, already undone, or null for the first.
void unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length) {
    const auto left = [&](std::size_t i) { return i >= kChannels ? row[i - kChannels] : 0; };
    const auto up = [&](std::size_t i) { return above ? above[i] : 0; };
    const auto upLeft = [&](std::size_t i) { return above && i >= kChannels ? above[i - kChannels] : 0; };
    const auto add = [&](std::size_t i, int predicted) {
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    };
    switch (filter) {
        case None: return;
        case Sub:
            for (std::size_t i = kChannels; i < length; ++i) add(i, left(i));
            return;
        case Up:
            if (above)
                for (std::size_t i = 0; i < length; ++i) add(i, above[i]);
            return;
        case Average:
            for (std::size_t i = 0; i < length; ++i) add(i, (left(i) + up(i)) / 2);
            return;
        case Paeth:
            for (std::size_t i = 0; i < length; ++i) add(i, paeth(left(i), up(i), upLeft(i)));
            return;
        default: throw damaged("a row has an unknown filter");
    }
}

struct InflaterDeleter {
    void operator()(libdeflate_decompressor* inflater) const { libdeflate_free_decompressor(inflater); }
};

}  // namespace

std::optional<Bitmap> decodeRgbaPng(std::string_view bytes) {
    // The header comes first: its length, its name, the size, and a byte each for the depth, the colour type,
    // the compression, the filtering and the interlacing.
    if (bytes.size() < 33 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian(bytes.substr(16));
    const std::uint32_t height = bigEndian(bytes.substr(20));
    if (bytes.substr(24, 5) != std::string_view("\x08\x06\x00\x00\x00", 5)) return std::nullopt;
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;

    // The chunks' checksums are not checked: the compressed stream has its own.
    std::string compressed;
    compressed.reserve(bytes.size());
    for (std::size_t at = kSignature.size();;) {
        if (bytes.size() - at < 12) throw damaged("it is cut short");
        const std::uint32_t length = bigEndian(bytes.substr(at));
        if (length > bytes.size() - at - 12) throw damaged("it is cut short");
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        if (type == "IDAT") compressed.append(bytes.substr(at + 8, length));
        at += 12 + length;
    }

    const std::size_t rowLength = width * kChannels;
    const std::size_t stride = rowLength + 1;  // each row starts with its filter
    const auto filtered = std::make_unique_for_overwrite<std::uint8_t[]>(stride * height);
    const std::unique_ptr<libdeflate_decompressor, InflaterDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) throw std::bad_alloc();
    // Without a place for the size that came out, the pixels must fill the rows exactly.
    if (libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), filtered.get(),
                                   stride * height, nullptr) != LIBDEFLATE_SUCCESS) {
        throw damaged("its pixels do not inflate to its size");
    }

    Bitmap bitmap({static_cast<int>(width), static_cast<int>(height)});
    auto* pixels = reinterpret_cast<std::uint8_t*>(bitmap.data());
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* source = filtered.get() + y * stride;
        std::uint8_t* row = pixels + y * rowLength;
        std::memcpy(row, source + 1, rowLength);
        unfilter(source[0], row, y > 0 ? row - rowLength : nullptr, rowLength);
    }
    return bitmap;
}

}  // namespace engine
