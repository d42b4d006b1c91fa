/*
 * Converts between PNG bytes and RGBA bitmaps, with libdeflate doing the zlib work. Decoding first
 * tests the fixed header, then joins the compressed chunks, inflates them into filtered rows and
 * undoes the filters from the top row down, since each row may be predicted from the finished one
 * above it. Encoding runs the other way: it tries the five filters on each row, keeps the one with
 * the smallest spread, deflates the rows and wraps them in chunks. Both directions share the pixel
 * predictors and hold no state between calls.
 */
#include "engine/render/Png.hpp"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// The length is given because the view has to take in exactly these eight bytes, which also set
// the offset of the first chunk.
constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kChannels = 4;
// Bounds what a header can make the decoder allocate: at most (16384 * 4 + 1) * 16384 =
// 1,073,758,208 filtered bytes, which still fits a 32-bit size.
constexpr std::uint32_t kLargestSide = 16384;
/// As the general encoder compresses by default.
constexpr int kCompression = 6;
// Rows are copied and filtered as raw bytes of the bitmap, so a pixel may have no padding.
static_assert(sizeof(Pixel) == kChannels);

// The values are the bytes that stand before each row in the file, so the order is fixed.
enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // The cast to unsigned keeps a byte of 0x80 or more from being sign-extended over the bytes
    // before it. The bytes 00 00 01 02 give 258.
    for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::runtime_error damaged(std::string_view why) {
    return std::runtime_error("a damaged PNG: " + std::string(why));
}

// Picks the neighbour nearest to left + up - upLeft. For 100, 110 and 90 the guess is 120, the
// distances are 20, 10 and 30, and up is returned. Ties go to left, then up; both directions must
// break them alike or the pixels come out different.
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
    // Reads the byte of the same channel one pixel back, which is already undone because the loops
    // run upwards. Outside the picture a neighbour counts as zero.
    const auto left = [&](std::size_t i) { return i >= kChannels ? row[i - kChannels] : 0; };
    const auto up = [&](std::size_t i) { return above ? above[i] : 0; };
    const auto upLeft = [&](std::size_t i) { return above && i >= kChannels ? above[i - kChannels] : 0; };
    const auto add = [&](std::size_t i, int predicted) {
        // Wraps modulo 256, as the filters are defined: 200 + 100 is stored as 44.
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    };
    switch (filter) {
        case None: return;
        case Sub:
            // The first pixel has nothing to its left and is already right as it stands.
            for (std::size_t i = kChannels; i < length; ++i) add(i, left(i));
            return;
        case Up:
            if (above)
                for (std::size_t i = 0; i < length; ++i) add(i, above[i]);
            return;
        case Average:
            // The sum is taken as int, so it keeps its ninth bit: 200 and 101 average to 150.
            for (std::size_t i = 0; i < length; ++i) add(i, (left(i) + up(i)) / 2);
            return;
        case Paeth:
            for (std::size_t i = 0; i < length; ++i) add(i, paeth(left(i), up(i), upLeft(i)));
            return;
        default: throw damaged("a row has an unknown filter");
    }
}

/// Writes `row` filtered with `filter` into `out`, the inverse of `unfilter`.
void filter(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
            std::uint8_t* out) {
    const auto left = [&](std::size_t i) { return i >= kChannels ? row[i - kChannels] : 0; };
    const auto up = [&](std::size_t i) { return above ? above[i] : 0; };
    const auto upLeft = [&](std::size_t i) { return above && i >= kChannels ? above[i - kChannels] : 0; };
    // Predicts from the unfiltered bytes of `row`, which are what the decoder will have restored
    // by then; `out` must therefore not overlap `row`.
    const auto take = [&](std::size_t i, int predicted) {
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    };
    switch (filter) {
        case None: std::memcpy(out, row, length); return;
        case Sub:
            for (std::size_t i = 0; i < length; ++i) take(i, left(i));
            return;
        case Up:
            for (std::size_t i = 0; i < length; ++i) take(i, up(i));
            return;
        case Average:
            for (std::size_t i = 0; i < length; ++i) take(i, (left(i) + up(i)) / 2);
            return;
        case Paeth:
            for (std::size_t i = 0; i < length; ++i) take(i, paeth(left(i), up(i), upLeft(i)));
            return;
    }
}

/// How far the filtered bytes are from zero, read as signed: the smaller, the better they compress.
std::size_t spread(const std::uint8_t* bytes, std::size_t length) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += static_cast<std::size_t>(std::abs(static_cast<std::int8_t>(bytes[i])));
    // A byte of 255 counts as -1 and adds 1, while 128 counts as -128 and adds 128.
    return sum;
}

std::string bigEndianBytes(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

/// A chunk: its length, its name and data, and the checksum of those two.
void appendChunk(std::string& file, std::string_view type, std::string_view data) {
    file += bigEndianBytes(static_cast<std::uint32_t>(data.size()));
    // Kept as an index, since appending can move the string's memory. The checksum starts here,
    // past the length.
    const std::size_t named = file.size();
    file += type;
    file += data;
    file += bigEndianBytes(
        static_cast<std::uint32_t>(libdeflate_crc32(0, file.data() + named, file.size() - named)));
}

struct InflaterDeleter {
    void operator()(libdeflate_decompressor* inflater) const { libdeflate_free_decompressor(inflater); }
};

struct DeflaterDeleter {
    void operator()(libdeflate_compressor* deflater) const { libdeflate_free_compressor(deflater); }
};

}  // namespace

std::optional<Bitmap> decodeRgbaPng(std::string_view bytes) {
    // The header comes first: its length, its name, the size, and a byte each for the depth, the colour type,
    // the compression, the filtering and the interlacing.
    if (bytes.size() < 33 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian(bytes.substr(16));
    const std::uint32_t height = bigEndian(bytes.substr(20));
    // Depth 8, colour type 6 and three zeros. The explicit length keeps the zeros, at which a
    // plain literal would end.
    if (bytes.substr(24, 5) != std::string_view("\x08\x06\x00\x00\x00", 5)) return std::nullopt;
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;

    // The chunks' checksums are not checked: the compressed stream has its own.
    std::string compressed;
    // The joined data is never longer than the file, so appending does not reallocate.
    compressed.reserve(bytes.size());
    for (std::size_t at = kSignature.size();;) {
        // A chunk takes 12 bytes besides its data: length, name and checksum. Testing this first
        // keeps the subtraction below from wrapping, and `at` never passes the end.
        if (bytes.size() - at < 12) throw damaged("it is cut short");
        const std::uint32_t length = bigEndian(bytes.substr(at));
        if (length > bytes.size() - at - 12) throw damaged("it is cut short");
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        // The compressed stream may be split over several chunks at any byte, so it is joined
        // before inflating. Other chunks are skipped.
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
        // The row above is read from the bitmap, where the previous turn left it undone.
        unfilter(source[0], row, y > 0 ? row - rowLength : nullptr, rowLength);
    }
    return bitmap;
}

std::string encodeRgbaPng(const Bitmap& bitmap) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) throw std::runtime_error("a picture without pixels");
    const auto width = static_cast<std::size_t>(bitmap.width());
    const auto height = static_cast<std::size_t>(bitmap.height());
    const std::size_t rowLength = width * kChannels;
    const std::size_t stride = rowLength + 1;
    std::vector<std::uint8_t> filtered(stride * height);
    std::vector<std::uint8_t> trial(rowLength);
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(bitmap.data());
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + y * rowLength;
        const std::uint8_t* above = y > 0 ? row - rowLength : nullptr;
        std::uint8_t* out = filtered.data() + y * stride;
        // Any real cost is lower, so the first filter tried always fills the row.
        std::size_t best = std::numeric_limits<std::size_t>::max();
        for (const Filter kind : {None, Sub, Up, Average, Paeth}) {
            filter(kind, row, above, rowLength, trial.data());
            // A tie keeps the earlier filter: a row of zeros costs 0 with None and stays with it.
            if (const std::size_t cost = spread(trial.data(), rowLength); cost < best) {
                best = cost;
                out[0] = kind;
                std::memcpy(out + 1, trial.data(), rowLength);
            }
        }
    }

    const std::unique_ptr<libdeflate_compressor, DeflaterDeleter> deflater(
        libdeflate_alloc_compressor(kCompression));
    if (!deflater) throw std::bad_alloc();
    std::string compressed(libdeflate_zlib_compress_bound(deflater.get(), filtered.size()), '\0');
    // The bound guarantees that the stream fits; the string is then cut to the bytes written.
    compressed.resize(libdeflate_zlib_compress(deflater.get(), filtered.data(), filtered.size(),
                                               compressed.data(), compressed.size()));

    std::string file(kSignature);
    appendChunk(file, "IHDR",
                bigEndianBytes(static_cast<std::uint32_t>(width)) +
                    bigEndianBytes(static_cast<std::uint32_t>(height)) +
                    std::string("\x08\x06\x00\x00\x00", 5));
    appendChunk(file, "IDAT", compressed);
    // Even without data this takes 12 bytes, and the decoder's loop ends at it.
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace engine
