/*
 * Holds a picture as one row-after-row vector of four-byte RGBA pixels, and carries it from and to
 * files, SDL surfaces and other sizes. Loading reads the whole file into memory, tries the
 * program's own PNG decoder first, and turns to SDL_image only when that one gives no picture; the
 * surface it yields is then copied row by row. Failures to load or save are thrown with the file's
 * name, whereas measuring a file answers with nothing instead.
 */
#include "engine/render/Bitmap.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/SharedLibrary.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/SdlSurface.hpp"

namespace engine {
namespace {

constexpr int kLargestSide = 16384;

// The cast to an unsigned byte keeps bytes from 0x80 up from spreading their sign over the higher
// bits. The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

/// The general decoder, loaded only for a picture that is not in the baked form: it links a decoder of its
/// own for each format, which would otherwise be loaded with the program. Once loaded, opening it again only
/// finds it.
struct ImageLibrary {
    ImageLibrary()
        : library("libSDL2_image-2.0.so.0"), loadRw(library.find<decltype(IMG_Load_RW)>("IMG_Load_RW")) {}

    // Must stay above `loadRw`: members are initialised in the order of their declaration, and the
    // function is looked up in the library.
    SharedLibrary library;
    decltype(IMG_Load_RW)* loadRw;
};

}  // namespace

// `offset` reads `size_`, so `size_` has to be initialised first; the offset of the row past the
// last is the pixel count, 6 for 3 by 2.
Bitmap::Bitmap(PixelSize size, Pixel fill) : size_(size), pixels_(offset(0, size.height), fill) {}

Bitmap Bitmap::load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so its position is the file's size. A failed open gives -1,
    // taken as 0, and the check after the read throws.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, stream.tellg())), '\0');
    stream.seekg(0).read(bytes.data(), std::ssize(bytes));
    if (!stream)
        throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), std::strerror(errno)));
    try {
        // An empty result passes the bytes on to the general decoder; an exception ends the load
        // here.
        if (auto decoded = decodeRgbaPng(bytes)) return std::move(*decoded);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), error.what()));
    }
    SdlSurface surface;
    try {
        const ImageLibrary images;
        // SDL reads `bytes` in place, so they must outlive this call; the final 1 has the stream
        // closed by the decoder.
        surface.reset(images.loadRw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), error.what()));
    }
    if (!surface) throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), IMG_GetError()));
    return copyOf(*surface);
}

Bitmap Bitmap::copyOf(SDL_Surface& surface) {
    SdlSurface converted;
    const SDL_Surface* rgba = &surface;
    // RGBA32 names the order of the bytes in memory, whatever the machine's endianness, and so
    // matches `Pixel`.
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) throw std::runtime_error(SDL_GetError());
        rgba = converted.get();
    }
    Bitmap bitmap({rgba->w, rgba->h});
    const auto* row = static_cast<const std::byte*>(rgba->pixels);
    // Rows of a surface may be padded, so the source moves on by its pitch while only the width's
    // worth of pixels is copied.
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
        std::memcpy(bitmap.data() + bitmap.offset(0, y), row, bitmap.offset(0, 1) * sizeof(Pixel));
    }
    return bitmap;
}

std::optional<PixelSize> Bitmap::measure(const std::filesystem::path& file) {
    // A PNG starts with 8 bytes of signature, then 4 of chunk length, 4 of chunk type, and the
    // width and height of 4 each: 24 in all. It ends with the type IEND and a checksum of 4 bytes.
    std::array<char, 24> head{};
    std::array<char, 8> tail{};
    std::ifstream stream(file, std::ios::binary);
    stream.read(head.data(), head.size());
    stream.seekg(-std::ssize(tail), std::ios::end).read(tail.data(), tail.size());

    const std::string_view header(head.data(), head.size());
    if (!stream || !header.starts_with("\x89PNG") ||
        !std::string_view(tail.data(), tail.size()).starts_with("IEND")) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(header.substr(16, 4));
    const std::uint32_t height = bigEndian(header.substr(20, 4));
    if (std::min(width, height) == 0 || std::max(width, height) > kLargestSide) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

void Bitmap::save(const std::filesystem::path& file) const {
    std::string bytes;
    try {
        // Encoded before the file is opened, so that a failure here leaves an existing file as it
        // was.
        bytes = encodeRgbaPng(*this);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), error.what()));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    // Flushed before the check, since an error on closing in the destructor would go unnoticed.
    stream.write(bytes.data(), std::ssize(bytes)).flush();
    if (!stream)
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), std::strerror(errno)));
}

bool Bitmap::premultiply() {
    bool opaque = true;
    for (Pixel& pixel : pixels_) {
        if (pixel.a == 255) continue;
        opaque = false;
        const auto scaled = [&](int channel) {
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255, which is 100.
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    return opaque;
}

Bitmap Bitmap::covering(PixelSize size) const {
    Bitmap covered(size);
    if (size_.width <= 0 || size_.height <= 0) return covered;
    // The larger ratio fills both sides and crops the excess of one. For 400 by 200 into 100 by
    // 100 the scale is 0.5, and column 0 starts 100 pixels in, averaging columns 100 and 101.
    const double scale = std::max(static_cast<double>(size.width) / size_.width,
                                  static_cast<double>(size.height) / size_.height);
    // The source pixels whose centres lie within [from, to) of the covered pixel's span, at least one.
    const auto span = [scale](int at, int side, int source) {
        const double offset = (source - side / scale) / 2;
        const double from = at / scale + offset;
        const double to = (at + 1) / scale + offset;
        const int first = std::clamp(static_cast<int>(std::ceil(from - 0.5)), 0, source - 1);
        // When enlarging, a span may hold no centre; the lower bound `first` then leaves one
        // pixel, so the count below is never zero.
        const int last = std::clamp(static_cast<int>(std::ceil(to - 0.5)) - 1, first, source - 1);
        return std::pair(first, last);
    };
    std::vector<std::pair<int, int>> columns;
    for (int x = 0; x < size.width; ++x) columns.push_back(span(x, size.width, size_.width));
    for (int y = 0; y < size.height; ++y) {
        const auto [top, bottom] = span(y, size.height, size_.height);
        for (int x = 0; x < size.width; ++x) {
            const auto [left, right] = columns[static_cast<std::size_t>(x)];
            std::array<unsigned, 4> sum{};
            for (int v = top; v <= bottom; ++v) {
                for (int u = left; u <= right; ++u) {
                    const Pixel pixel = pixels_[offset(u, v)];
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                    sum[3] += pixel.a;
                }
            }
            const auto count = static_cast<unsigned>((bottom - top + 1) * (right - left + 1));
            const auto mean = [&](unsigned total) {
                return static_cast<std::uint8_t>((total + count / 2) / count);
            };
            covered.pixels_[covered.offset(x, y)] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
        }
    }
    return covered;
}

void Bitmap::flipVertically() {
    // Stops at half the height, or the rows would be swapped back; of 5 rows the middle one stays.
    for (int y = 0; y < height() / 2; ++y) {
        std::swap_ranges(data() + offset(0, y), data() + offset(0, y + 1),
                         data() + offset(0, height() - 1 - y));
    }
}

}  // namespace engine
