/*
 * Moves a damaged file to a name of its own without overwriting an earlier copy; the naming works
 * through callbacks, so it does not depend on a file system.
 */
#include "qzkivolibrary/storage/DamagedCopies.hpp"

#include <fmt/format.h>

#include "engine/io/FileSystem.hpp"

namespace qz {

std::string freeDamagedName(std::string_view name, const std::function<bool(const std::string&)>& isTaken,
                            const std::function<void(const std::string&, const std::string&)>& rename) {
    std::string damaged = fmt::format("{}-damaged", name);
    if (isTaken(damaged)) {
        const auto numbered = [&](int number) { return fmt::format("{}-{}", damaged, number); };
        // With "a-damaged" and "a-damaged-1" both taken, the count stops at 2 and the older copy
        // becomes "a-damaged-2".
        int number = 1;
        while (isTaken(numbered(number))) ++number;
        rename(damaged, numbered(number));
    }
    return damaged;
}

bool setDamagedFileAside(engine::FileSystem& files, std::string_view name, engine::Directory directory) {
    const auto exists = [&](std::string_view file) { return files.exists(file, directory); };
    const auto rename = [&](std::string_view from, std::string_view to) {
        files.rename(from, to, directory);
    };
    if (!exists(name)) return false;
    // The argument is evaluated first, so an earlier copy has moved away before this rename takes
    // its name.
    rename(name, freeDamagedName(name, exists, rename));
    return true;
}

}  // namespace qz
