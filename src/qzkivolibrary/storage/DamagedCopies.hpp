#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/io/Directory.hpp"

namespace engine {
class FileSystem;
}

namespace qz {

/// Answers "<name>-damaged", free to be written. A copy that already has that name may be the only good one,
/// so `rename` first moves it to "<name>-damaged-1", or to the first such name that is not taken.
[[nodiscard]] std::string freeDamagedName(
    std::string_view name, const std::function<bool(const std::string& name)>& isTaken,
    const std::function<void(const std::string& from, const std::string& to)>& rename);

/// Renames the file, if there is one, to "<name>-damaged", and answers whether there was. Throws
/// `engine::FileError`.
bool setDamagedFileAside(engine::FileSystem& files, std::string_view name, engine::Directory directory);

}  // namespace qz
