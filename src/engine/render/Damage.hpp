#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/DrawList.hpp"

namespace engine {

/// A rectangle of pixels, counted from the top left corner of the picture; the far edges are outside it.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] constexpr int width() const { return right - left; }
    [[nodiscard]] constexpr int height() const { return bottom - top; }
    [[nodiscard]] constexpr long area() const { return static_cast<long>(width()) * height(); }
    [[nodiscard]] constexpr bool empty() const { return right <= left || bottom <= top; }
    [[nodiscard]] constexpr bool intersects(const PixelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    [[nodiscard]] PixelBox united(const PixelBox& other) const;

    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// Finds the pixels that one frame's draw list paints otherwise than the last one's: those of each
/// triangle that is new, gone, or now drawn in another order among the others, old place and new. Whatever
/// lies outside them comes out of the same triangles in the same order, so it would be drawn the same.
class Damage {
public:
    /// No more rectangles than this are kept: beyond it, the two that grow least by it are united.
    static constexpr std::size_t kMostRegions = 16;

    /// A triangle of the frame last compared, in the order of the list.
    struct Triangle {
        std::uint64_t key = 0;  ///< the same for triangles that paint the same pixels the same way
        PixelBox box;
    };

    /// Compares `list`, drawn onto a picture of `pixels`, with the list that was compared last. `gone` are
    /// the addresses of textures freed since then, which may now hold others. Answers nothing when the whole
    /// picture is to be drawn: the first time, after `forget`, when the view or the size changed, or when the
    /// damage covers most of it.
    [[nodiscard]] std::optional<std::vector<PixelBox>> compare(const DrawList& list, PixelSize pixels,
                                                               std::span<const Texture* const> gone = {});
    /// The next comparison draws everything.
    void forget() { known_ = false; }

    /// How many triangles, from the first, the list compared last has in common with the one before, in the
    /// same order: they paint the same picture. None after a comparison that answered nothing for want of a
    /// last frame to compare with.
    [[nodiscard]] std::size_t unchangedBelow() const { return unchangedBelow_; }

    /// Those of the list compared last, each batch's after the one before.
    [[nodiscard]] std::span<const Triangle> triangles() const { return current_; }

    /// The first `count` triangles of the list compared before the last, as they stand in the last: how many
    /// of its first triangles take their place, and where those paint otherwise than they did, so that a
    /// picture of them alone is made a picture of these by drawing these again there. Nothing when the last
    /// comparison answered nothing for want of a last frame, or when none take their place.
    struct Carried {
        std::size_t count = 0;
        std::vector<PixelBox> regions;
    };
    [[nodiscard]] std::optional<Carried> carry(std::size_t count) const;

private:
    void measure(const DrawList& list, PixelSize pixels, std::span<const Texture* const> gone);

    std::vector<Triangle> last_;
    std::vector<Triangle> current_;
    // Kept between frames for their memory.
    std::vector<std::pair<std::uint64_t, std::size_t>> byKey_;  // the old triangles of each key, in order
    std::vector<std::size_t> taken_;  // at the first of each key, how many are taken
    std::vector<bool> oldMatched_;
    std::vector<std::size_t> matchedNew_;
    std::vector<std::size_t> matchedOld_;
    std::vector<bool> inOrder_;  // of each matched pair, whether it keeps its order among the others
    std::size_t head_ = 0;       // how many triangles the two lists have in common from the first
    std::size_t tail_ = 0;       // and from the last, of those after them
    bool matched_ = false;       // whether the last comparison matched the two lists
    std::vector<PixelBox> damaged_;
    Box view_;
    PixelSize pixels_;
    std::size_t unchangedBelow_ = 0;
    bool known_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
