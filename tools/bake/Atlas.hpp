#pragma once

#include <string>
#include <vector>

#include "Bitmap.hpp"

namespace bake {

/// Pictures packed into one image. Its measures are pixels at the master scale.
class Atlas {
public:
    /// Every place and size is a multiple of this, so that it is an even number of units.
    static constexpr int kCell = 2 * kMasterScale;

    /// The sides of each picture must be multiples of kCell.
    explicit Atlas(std::vector<Bitmap> pictures);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const Rect& placeOf(std::size_t picture) const { return places_[picture]; }

    /// Writes the three variants. In each, a picture's edge is repeated one unit outwards, so that filtering
    /// neither fades a tile's border nor reaches a neighbour.
    void save(const std::string& stem) const;

private:
    void packWithin(int columns);

    std::vector<Bitmap> pictures_;
    std::vector<Rect> places_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace bake
