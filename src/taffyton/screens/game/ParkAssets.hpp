#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.hpp"

namespace qz {
class ErrorSink;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class Catalog;
class CurrentCastle;
class SavedBuildings;
struct Sounds;

/// Loads the sounds, pictures, rigs and fonts of the park and keeps them, so that the renderer has the
/// loading screen's time to prepare them and nothing stalls when it first appears. Of the buildings' sheets
/// it keeps those of the kinds that the saved park holds. It loads one of them a frame, from the second frame
/// on: a rig takes milliseconds to read, and the first frame should not wait for them all.
class ParkAssets {
public:
    /// A file that cannot be loaded is reported, and the rest are loaded all the same.
    /// Of `savedBuildings` it reads the kinds that the park holds.
    ParkAssets(const qz::SkeletalContext& context, const Sounds& sounds, const Catalog& catalog,
               const CurrentCastle& castle, const SavedBuildings& savedBuildings);

    /// How many are still to be loaded.
    [[nodiscard]] std::size_t remaining() const { return loads_.size() - next_; }

private:
    void loadNext();

    qz::ErrorSink& errors_;
    std::vector<std::function<std::shared_ptr<const void>()>> loads_;
    std::size_t next_ = 0;
    std::vector<std::shared_ptr<const void>> held_;
    engine::Handle loading_;
};

}  // namespace taffyton
