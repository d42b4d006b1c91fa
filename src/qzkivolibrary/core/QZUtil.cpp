/*
 * Small helpers for random seeds, enumeration keys, files and time stamps. The file helpers turn
 * the file system's exceptions into return values, and the time parser answers nothing for text it
 * cannot read. Only the key generator keeps state between calls.
 */
#include "qzkivolibrary/core/QZUtil.hpp"

#include "engine/base/Random.hpp"
#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/Print.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <tuple>

namespace qz {
namespace {

/// Seconds east of Greenwich, from "Z", "+02:00" or "-0330".
std::optional<int> zoneOffset(std::string zone) {
    if (zone.starts_with('Z')) return 0;
    std::erase(zone, ':');
    // With the colon gone, a sign and four digits must remain: "+02:00" becomes "+0200" and gives
    // 7200, and "-0330" gives -12600.
    if (zone.size() != 5 || zone.find_first_not_of("0123456789", 1) != std::string::npos) return std::nullopt;
    const int sign = zone[0] == '+' ? 1 : zone[0] == '-' ? -1 : 0;
    return sign * (std::stoi(zone.substr(1, 2)) * 3600 + std::stoi(zone.substr(3)) * 60);
}

}  // namespace

std::uint64_t seedFromClock(double wallClockSeconds) {
    std::string digits = fmt::format("{:.0f}", std::floor(std::clamp(wallClockSeconds * 1000, 0.0, 1e18)));
    // 1234567890123 milliseconds reverse to 3210987654321, of which the first ten digits,
    // 3210987654, are the seed. Clock readings close together thus differ in the leading digits.
    std::ranges::reverse(digits);
    return std::stoull(digits.substr(0, 10));
}

void setRandomSeed(engine::Random& random, std::uint64_t seed) {
    random.seed(seed);
    for (int draw = 0; draw < 5; ++draw) std::ignore = random.fraction();
}

std::string EnumerationKeys::newKey(std::string_view name, int group) {
    // In debug builds the name comes back unchecked, so callers must keep names distinct within a
    // group. Otherwise the name is ignored, and a group's counter starts at 0 on first use, making
    // its first key "1".
    return debug_ ? std::string(name) : std::to_string(++keysOfGroup_[group]);
}

bool doesFileExist(const engine::FileSystem& files, std::string_view name, engine::Directory directory) {
    try {
        return std::ifstream(files.pathFor(name, directory)).is_open();
    } catch (const engine::FileError&) {
        return false;
    }
}

CopyResult copyFile(engine::FileSystem& files, std::string_view srcName, engine::Directory srcPath,
                    std::string_view dstName, engine::Directory dstPath, bool overwrite) {
    // Declared outside the `try` so that the handler can tell the stages apart: it is still unset
    // if a check or the read failed. An empty file sets it all the same.
    std::optional<std::string> contents;
    try {
        if (!files.exists(srcName, srcPath)) return CopyResult::NoSource;
        if (!overwrite && files.exists(dstName, dstPath)) return CopyResult::TargetExists;
        contents = files.read(srcName, srcPath);
        files.replace(dstName, dstPath, *contents);
        return CopyResult::Copied;
    } catch (const engine::FileError& error) {
        const bool opening = error.operation() == engine::FileOperation::Open;
        printLine(!contents ? "read error!" : opening ? "writeFileName open error!" : "write error!");
        return CopyResult::Failed;
    }
}

std::optional<double> makeTimeStamp(const std::string& text) {
    std::istringstream stream(text);
    std::tm fields{};
    char letter = 0;
    double seconds = 0;
    std::string zone;
    stream >> std::get_time(&fields, "%Y-%m-%d") >> letter >> std::get_time(&fields, "%H:%M:") >> seconds >>
        zone;
    // Once one extraction fails the later ones do nothing, so a single test covers them all. A
    // text without a zone fails here too.
    const auto offset = stream ? zoneOffset(zone) : std::nullopt;
    if (!offset) return std::nullopt;

    using namespace std::chrono;
    // `std::tm` counts years from 1900 and months from 0.
    const sys_days day = year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
    const duration<double> utc = day.time_since_epoch() + hours(fields.tm_hour) + minutes(fields.tm_min);
    // Local time minus its offset is UTC: 18:30:00.5 at "-03:00" has the offset -10800 and becomes
    // 21:30:00.5.
    return utc.count() + seconds - *offset;
}

}  // namespace qz
