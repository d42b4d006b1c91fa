#pragma once

#include <memory>
#include <vector>

namespace taffyton {

struct GameContext;

/// Loads the pictures, rigs and fonts of the park and keeps them, so that the renderer has the loading
/// screen's time to prepare them and nothing stalls when it first appears.
class ParkAssets {
public:
    /// A file that cannot be loaded is reported, and the rest are loaded all the same.
    explicit ParkAssets(const GameContext& game);

private:
    std::vector<std::shared_ptr<const void>> held_;
};

}  // namespace taffyton
