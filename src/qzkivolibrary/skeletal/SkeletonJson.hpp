#pragma once

#include <memory>
#include <string_view>

#include "engine/io/Directory.hpp"
#include "qzkivolibrary/skeletal/SkeletonData.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

/// Reads rig files; docs/rigs.md has the format. Whatever it returns is safe to pose: every name is resolved
/// and every index checked, and anything else throws a `JsonError`.
class SkeletonJson {
public:
    /// `scale` multiplies every length and position, but not the header's size.
    explicit SkeletonJson(double scale = 1) : scale_(scale) {}

    [[nodiscard]] std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view jsonText) const;

    /// Errors begin with the file's name; a file that cannot be read throws `engine::FileError`.
    [[nodiscard]] std::shared_ptr<const SkeletonData> readSkeletonDataFile(
        const engine::FileSystem& files, std::string_view fileName,
        engine::Directory directory = engine::Directory::Resources) const;

private:
    double scale_;
};

}  // namespace qz
