/*
 * Reads a rig file only when its weak entry has expired.
 */
#include "qzkivolibrary/skeletal/RigCache.hpp"

#include "qzkivolibrary/skeletal/SkeletonJson.hpp"

namespace qz {

std::shared_ptr<const SkeletonData> RigCache::load(const std::string& path) {
    auto& known = inUse_[path];
    auto data = known.lock();
    if (!data) {
        data = SkeletonJson(kRigScale).readSkeletonDataFile(files_, path);
        // A failed read throws before this, so a later call tries again.
        known = data;
    }
    return data;
}

void RigCache::preloadJson(const std::string& path) {
    preloaded_.try_emplace(path, load(path));
}

}  // namespace qz
