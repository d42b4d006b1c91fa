#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Bitmap.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

/// A text set in a system font. All its measures are in pixels.
struct TextSetting {
    std::string text;
    std::string font;
    int fontSize = 0;
    int width = 0;   ///< lines wrap at it; 0 for as wide as the longest line
    int height = 0;  ///< the text is cut off at it; 0 for as high as the lines
    TextAlign align = TextAlign::Left;
};

/// The system fonts: "Fonts/<name>.ttf" in the resources, or "Fonts/Default.ttf" for a name that has no file.
/// The font library is loaded by the first text measured or painted.
class Fonts {
public:
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::string_view kDefaultBold = "DefaultBold";

    explicit Fonts(const std::filesystem::path& resources);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    /// Both throw when not even the default font can be opened.
    [[nodiscard]] PixelSize measure(const TextSetting& setting);
    /// White letters on a clear picture of the measured size.
    [[nodiscard]] Bitmap paint(const TextSetting& setting);

private:
    struct Library;
    class Face;
    /// Loads the library at the first call.
    [[nodiscard]] const Library& library();
    [[nodiscard]] const Face& face(const TextSetting& setting);

    std::filesystem::path folder_;
    std::unique_ptr<const Library> ttf_;  // null until the first text
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
};

}  // namespace engine
