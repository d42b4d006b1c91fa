#pragma once

#include "engine/io/Directory.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class FileSystem;
class Random;
}  // namespace engine

namespace qz {

/// A seed from the wall clock: the digits of its milliseconds, the fastest-changing first.
[[nodiscard]] std::uint64_t seedFromClock(double wallClockSeconds);

/// Seeds the generator and discards its first draws.
void setRandomSeed(engine::Random& random, std::uint64_t seed);

/// Hands out keys that are unique within a group: their names in debug builds, numbers from 1 in others.
class EnumerationKeys {
public:
    explicit EnumerationKeys(bool debug) : debug_(debug) {}

    [[nodiscard]] int newKeyGroup() { return ++groups_; }
    [[nodiscard]] std::string newKey(std::string_view name, int group = 0);

private:
    bool debug_;
    int groups_ = 0;
    std::map<int, int> keysOfGroup_;
};

/// Whether the file can be opened for reading.
[[nodiscard]] bool doesFileExist(const engine::FileSystem& files, std::string_view name,
                                 engine::Directory directory);

enum class CopyResult { NoSource, TargetExists, Failed, Copied };

/// A failure is printed, and leaves the target as it was.
CopyResult copyFile(engine::FileSystem& files, std::string_view srcName, engine::Directory srcPath,
                    std::string_view dstName, engine::Directory dstPath, bool overwrite = false);

/// Epoch seconds of a text such as "2014-03-09T18:30:00.5-03:00" or "2014-03-09T21:30:00Z".
[[nodiscard]] std::optional<double> makeTimeStamp(const std::string& text);

}  // namespace qz
