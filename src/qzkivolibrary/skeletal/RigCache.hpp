#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class FileSystem;
}

namespace qz {

struct SkeletonData;

/// Rigs are authored over art at four times display size, and read at this scale.
inline constexpr double kRigScale = 0.25;

/// Parses each rig file of the resources once, and shares its data for as long as anything holds it.
class RigCache {
public:
    explicit RigCache(const engine::FileSystem& files) : files_(files) {}

    /// Throws an error that names the file when it is missing or damaged.
    [[nodiscard]] std::shared_ptr<const SkeletonData> load(const std::string& path);

    /// Loads the rig now and keeps it for good.
    void preloadJson(const std::string& path);

private:
    const engine::FileSystem& files_;
    std::map<std::string, std::weak_ptr<const SkeletonData>> inUse_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> preloaded_;
};

}  // namespace qz
