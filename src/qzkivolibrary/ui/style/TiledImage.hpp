#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"

namespace qz {

/// A row, a column or a block of tiles, centred on its position.
class TiledImage : public SelfTintingGroup {
public:
    /// Covers at least `size`, of which a side may be 0. Throws when a tile cannot be made or takes no room.
    TiledImage(engine::Display& display, const ImageSource::Builder& makeTile, engine::Size size,
               const Tiling& tiling);

    /// Every tile, in the order in which they were made.
    [[nodiscard]] const std::vector<engine::NodePtr>& images() const { return images_; }

private:
    void applyFillColor(const engine::Color& color) override;

    std::vector<engine::NodePtr> images_;
};

/// A tiled image whose tiles are sprites that play together.
class TiledSprite final : public TiledImage {
public:
    TiledSprite(engine::Display& display, const engine::ImageSheetPtr& sheet,
                const TiledSpriteParams& params);

    void play();
    void pause();
    void setSequence(std::string_view name);

private:
    void forEachSprite(const std::function<void(engine::Sprite&)>& action);
};

}  // namespace qz
