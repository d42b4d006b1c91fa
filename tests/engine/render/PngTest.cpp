/*
 * Tests PNG decoding and encoding with pictures and files that are built in memory. speckled and
 * banded make the pictures, and encode turns one into a PNG whose row filters the test picks, so
 * that the decoder is held against a second implementation and not just against the encoder it
 * ships with. filtersOf goes the other way and reads back which filters the tested encoder chose.
 * The last two tests go through Bitmap and a temporary folder, where the pixels must also agree
 * with what SDL_image reads and a failed save must say why.
 */
#include "engine/render/Png.hpp"

#include <SDL_error.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <libdeflate.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/io/SharedLibrary.hpp"
#include "engine/render/SdlSurface.hpp"
#include "support/TempDirectory.hpp"

namespace engine {
namespace {

/// A picture of scattered values, so that each filter has work to undo; with few `levels`, its predictions
/// often tie.
Bitmap speckled(PixelSize size, unsigned levels = 256) {
    Bitmap bitmap(size);
    std::uint32_t seed = 12345;
    const auto next = [&] {
        // The seed starts from a constant, so equal arguments give equal pictures. The unsigned
        // arithmetic wraps at 32 bits, which this kind of generator counts on.
        seed = seed * 1664525 + 1013904223;
        // The byte comes from the upper half of the seed, because the low bits of such a generator
        // repeat after few steps. With 3 levels each byte is 0, 1 or 2; levels must not be 0.
        return static_cast<std::uint8_t>((seed >> 16) % levels);
    };
    for (int y = 0; y < size.height; ++y) {
        // Elements in braces are evaluated from left to right, so the four calls fill the channels
        // in a fixed order.
        for (int x = 0; x < size.width; ++x) bitmap.at(x, y) = {next(), next(), next(), next()};
    }
    return bitmap;
}

// PNG stores its numbers with the highest byte first. The braces pick the constructor that takes a
// list of characters, so zero bytes are kept: 13 gives 0, 0, 0, 13.
std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers the type and the data. Each chunk is
// therefore 12 bytes longer than its data, which filtersOf and the offsets in the tests rely on.
std::string chunk(std::string_view type, const std::string& data) {
    std::string named = std::string(type) + data;
    const auto crc = static_cast<std::uint32_t>(libdeflate_crc32(0, named.data(), named.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + named + bigEndian(crc);
}

// Picks the neighbour closest to left + up - upLeft, and on a tie prefers left, then up. For left
// 6, up 0 and upLeft 2 the guess is 4, which is 2 away from both left and upLeft, so the result is
// 6. A decoder that breaks ties otherwise restores other bytes.
int paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

/// A PNG of `bitmap` that filters row y with `filters[y % filters.size()]`, and keeps only `channels` of
/// each pixel: 4 for RGBA, 3 for RGB. Its pixels are split over two IDAT chunks, as a file may have them.
std::string encode(const Bitmap& bitmap, const std::vector<std::uint8_t>& filters, int channels = 4) {
    const auto width = static_cast<std::size_t>(bitmap.width()) * channels;
    std::vector<std::uint8_t> rows;
    // The row above the first one counts as zeros, so filters 2 to 4 work on row 0 too.
    std::vector<std::uint8_t> above(width, 0);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < bitmap.width(); ++x) {
            const Pixel pixel = bitmap.at(x, y);
            const std::uint8_t all[] = {pixel.r, pixel.g, pixel.b, pixel.a};
            row.insert(row.end(), all, all + channels);
        }
        const std::uint8_t filter = filters[static_cast<std::size_t>(y) % filters.size()];
        rows.push_back(filter);
        for (std::size_t i = 0; i < width; ++i) {
            const int left = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int upLeft = i >= static_cast<std::size_t>(channels) ? above[i - channels] : 0;
            // Predictions use the unfiltered bytes of this row and the one above, and the same
            // channel one pixel to the left. The average is taken in int, so 200 and 100 give 150
            // and not a sum cut to a byte. A filter number above 4 predicts 0 but is still
            // written, which the test of damaged files uses.
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? above[i]
                                  : filter == 3 ? (left + above[i]) / 2
                                  : filter == 4 ? paeth(left, above[i], upLeft)
                                                : 0;
            // The difference wraps modulo 256: 3 - 5 is stored as 254, and a decoder that adds 5
            // and keeps the low byte gets 3 again.
            rows.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
        above = row;
    }

    libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
    std::string compressed(libdeflate_zlib_compress_bound(deflater, rows.size()), '\0');
    // The buffer was made as large as the worst case needs, so it is cut here to the bytes that
    // were written.
    compressed.resize(
        libdeflate_zlib_compress(deflater, rows.data(), rows.size(), compressed.data(), compressed.size()));
    libdeflate_free_compressor(deflater);

    // After the two sizes come 8 bits a channel, the colour type (6 for RGBA, 2 for RGB), and
    // zeros for compression, filter method and no interlacing.
    const std::string header = bigEndian(bitmap.width()) + bigEndian(bitmap.height()) +
                               std::string{8, static_cast<char>(channels == 4 ? 6 : 2), 0, 0, 0};
    // The cut may fall anywhere in the zlib stream. Neither half can be inflated alone, so a
    // decoder has to join the chunks first.
    const std::size_t half = compressed.size() / 2;
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", compressed.substr(0, half)) + chunk("IDAT", compressed.substr(half)) +
           chunk("IEND", "");
}

/// The filter of each row of an RGBA PNG that has one IDAT chunk.
std::set<int> filtersOf(const std::string& png, PixelSize size) {
    const auto length = [&](std::size_t at) {
        // Each char goes through an unsigned byte first, as a signed one above 127 would spread
        // its sign over the higher bits.
        return static_cast<std::size_t>(static_cast<std::uint8_t>(png[at])) << 24 |
               static_cast<std::size_t>(static_cast<std::uint8_t>(png[at + 1])) << 16 |
               static_cast<std::size_t>(static_cast<std::uint8_t>(png[at + 2])) << 8 |
               static_cast<std::size_t>(static_cast<std::uint8_t>(png[at + 3]));
    };
    // With a header of 13 bytes this is 8 + 12 + 13 = 33, where the length of the next chunk
    // starts. That chunk has to be the IDAT, whose data begins 8 bytes later, after length and
    // type.
    const std::size_t data = 8 + 12 + length(8);  // after the header's chunk
    const auto stride = static_cast<std::size_t>(size.width) * 4 + 1;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(size.height));
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    // Without a place to report the size, libdeflate succeeds only if the output fills rows
    // exactly. A stream of another size thus gives an empty set, which fails the caller's
    // expectation.
    const auto result = libdeflate_zlib_decompress(inflater, png.data() + data + 8, length(data), rows.data(),
                                                   rows.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS) return {};
    std::set<int> filters;
    for (std::size_t at = 0; at < rows.size(); at += stride) filters.insert(rows[at]);
    return filters;
}

/// A row of each kind that one filter predicts best, in order: small values over noise (none), a ramp across
/// (the left), the row above again (above), each byte halfway between its left and the one above (their
/// average), and one that is the row above on its left half and flat on its right, below a gentle ramp there
/// (the nearest of left, above and above left).
Bitmap banded() {
    // Rows 0 and 5 start as noise, so that row 1 and the left half of row 6 lie below bytes that
    // the left neighbour predicts badly.
    constexpr int kWidth = 16;
    constexpr std::size_t kRow = kWidth * 4;
    Bitmap bitmap = speckled({kWidth, 7});
    auto* bytes = reinterpret_cast<std::uint8_t*>(bitmap.data());
    const auto row = [&](int y) { return bytes + static_cast<std::size_t>(y) * kRow; };
    for (std::size_t i = 0; i < kRow; ++i) {
        row(1)[i] = i % 8 < 4 ? 3 : 0;
        // Each byte is 28 more than the one 4 before it, modulo 256, so the left filter leaves a
        // constant.
        row(2)[i] = static_cast<std::uint8_t>(7 * i);
        row(3)[i] = row(2)[i];
        row(4)[i] = static_cast<std::uint8_t>(((i >= 4 ? row(4)[i - 4] : 0) + row(3)[i]) / 2);
        if (i >= kRow / 2) row(5)[i] = static_cast<std::uint8_t>(100 + i);
        // On the right, row 5 rises by 4 a pixel. From the second pixel there, the guess is 20 + 4
        // = 24, nearest to the left 20, and nothing remains to store. On the left half the left
        // neighbour equals the one above left, so the guess is the byte above.
        row(6)[i] = i < kRow / 2 ? row(5)[i] : 20;
    }
    return bitmap;
}

// Gives the pixels that a picture must have after its alpha was dropped by encoding three
// channels.
Bitmap opaque(Bitmap bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) bitmap.at(x, y).a = 255;
    }
    return bitmap;
}

TEST(Png, UndoesEachRowFilterAndEveryMixOfThem) {
    // The lists repeat down the nine rows, so in the mixed ones a row follows one with another
    // filter. Starting with 4 also tries that filter on the first row, which has nothing above it.
    const std::vector<std::vector<std::uint8_t>> cases{{0},         {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0},
                                                       {2, 4, 1, 3}};
    for (const Bitmap& picture : {speckled({13, 9}), speckled({13, 9}, 3)}) {
        for (const auto& filters : cases) {
            const std::optional<Bitmap> decoded = decodeRgbaPng(encode(picture, filters));
            ASSERT_TRUE(decoded) << testing::PrintToString(filters);
            EXPECT_EQ(*decoded, picture) << testing::PrintToString(filters);
        }
    }
}

TEST(Png, LeavesOtherFormsToTheGeneralDecoder) {
    const std::string rgba = encode(speckled({4, 4}), {0});
    std::string deep = rgba;
    // Byte 24 is the bit depth and byte 28 the interlacing: 8 for the signature, 8 for length and
    // type, 8 for the two sizes, then five single bytes. The header's checksum is left stale, and
    // the answer must still be nullopt rather than an exception.
    deep[24] = 16;
    std::string interlaced = rgba;
    interlaced[28] = 1;
    for (const std::string& other :
         {encode(speckled({4, 4}), {0}, 3), deep, interlaced, std::string("GIF89a")}) {
        EXPECT_EQ(decodeRgbaPng(other), std::nullopt);
    }
}

TEST(Png, ThrowsForADamagedFile) {
    const std::string whole = encode(speckled({16, 16}), {0, 1, 4});
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(~flipped[whole.size() / 2]);
    std::string unknownFilter = encode(speckled({16, 16}), {7});
    // Cutting 20 bytes takes the whole IEND chunk, the checksum of the last IDAT and the final 4
    // bytes of the zlib stream. The flipped byte lies in compressed data, while the unknown filter
    // sits in a stream that inflates without error.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 20), flipped, unknownFilter}) {
        EXPECT_THROW((void)decodeRgbaPng(damaged), std::runtime_error);
    }
}

TEST(Png, EncodesEachRowWithTheFilterThatSuitsItAndDecodesToTheSamePixels) {
    for (const Bitmap& picture : {banded(), speckled({1, 1}), speckled({300, 2}, 3)}) {
        const std::string png = encodeRgbaPng(picture);
        EXPECT_EQ(decodeRgbaPng(png), picture);
        // Width 16 singles out banded, the one picture with a row for each filter. The set is
        // sorted, so all five numbers must occur, in whatever rows.
        if (picture.width() == 16) {
            EXPECT_THAT(filtersOf(png, picture.size()), testing::ElementsAre(0, 1, 2, 3, 4));
        }
    }
}

// The baked pictures take the quick way, any other PNG the general one, and both give the same pixels.
TEST(Png, BitmapsLoadTheSameWhicheverWayTheyAreDecoded) {
    const support::TempDirectory folder;
    const Bitmap picture = speckled({40, 30});
    const auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed back.
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
        return folder.path() / name;
    };
    picture.save(folder.path() / "saved.png");
    EXPECT_EQ(Bitmap::load(folder.path() / "saved.png"), picture);
    // The general decoder checks what the quick one takes on trust, the chunks' checksums among it.
    const SharedLibrary general("libSDL2_image-2.0.so.0");
    const SdlSurface surface(
        general.find<SDL_Surface*(const char*)>("IMG_Load")((folder.path() / "saved.png").c_str()));
    ASSERT_TRUE(surface) << SDL_GetError();
    EXPECT_EQ(Bitmap::copyOf(*surface), picture);
    EXPECT_EQ(Bitmap::load(write("filtered.png", encode(picture, {4, 3, 2, 1, 0}))), picture);
    EXPECT_EQ(Bitmap::load(write("rgb.png", encode(picture, {4, 3, 2, 1, 0}, 3))), opaque(picture));
    EXPECT_THROW((void)Bitmap::load(folder.path() / "missing.png"), std::runtime_error);
}

TEST(Png, SaysWhyAPictureCannotBeWritten) {
    const support::TempDirectory folder;
    const auto failure = [](const Bitmap& picture, const std::filesystem::path& file) {
        try {
            picture.save(file);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        // A save that does not throw yields this word, which differs from each expected message
        // and so fails the comparison.
        return std::string("written");
    };
    EXPECT_EQ(
        failure(Bitmap(), folder.path() / "empty.png"),
        fmt::format("Cannot write {}: a picture without pixels", (folder.path() / "empty.png").string()));
    EXPECT_EQ(failure(speckled({2, 2}), folder.path() / "no" / "such.png"),
              fmt::format("Cannot write {}: No such file or directory",
                          (folder.path() / "no" / "such.png").string()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "empty.png"));
}

}  // namespace
}  // namespace engine
