#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.hpp"

namespace taffyton {

struct GameContext;

/// Loads the sounds, pictures, rigs and fonts of the park and keeps them, so that the renderer has the
/// loading screen's time to prepare them and nothing stalls when it first appears. Of the buildings' sheets
/// it keeps those of the kinds that the saved park holds. It loads one of them a frame, from the second frame
/// on: a rig takes milliseconds to read, and the first frame should not wait for them all.
class ParkAssets {
public:
    /// A file that cannot be loaded is reported, and the rest are loaded all the same.
    explicit ParkAssets(const GameContext& game);

    /// How many are still to be loaded.
    [[nodiscard]] std::size_t remaining() const { return loads_.size() - next_; }

private:
    void loadNext();

    const GameContext& game_;
    std::vector<std::function<std::shared_ptr<const void>()>> loads_;
    std::size_t next_ = 0;
    std::vector<std::shared_ptr<const void>> held_;
    engine::Handle loading_;
};

}  // namespace taffyton
