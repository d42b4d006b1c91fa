/*
 * Turns a raw device description into the flags of a `Platform`. Names and models are compared as
 * text, the screen diagonal decides which Android device is a tablet, and digits cut out of longer
 * strings give the precision flag and the major version. Text that holds no usable number falls
 * back to a default.
 */
#include "qzkivolibrary/core/QZDevices.hpp"

#include "engine/native/DeviceInfo.hpp"
#include "qzkivolibrary/core/QZString.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace qz {
namespace {

constexpr double kTabletDiagonalInches = 7;
constexpr int kLastLowPrecisionModel = 4;

/// The run of digits that starts at `from`.
std::optional<int> numberAt(std::string_view text, std::size_t from) {
    // `from_chars` would accept a minus sign, so it is refused first. The size test also catches
    // `npos`, which the version lookup passes when it finds no digit.
    if (from >= text.size() || text[from] == '-') return std::nullopt;
    int number = 0;
    const auto result = std::from_chars(text.data() + from, text.data() + text.size(), number);
    // A number too large for an int yields nothing as well.
    return result.ec == std::errc{} ? std::optional(number) : std::nullopt;
}

std::optional<int> appleModelNumber(std::string_view architecture) {
    for (const std::string_view family : {"iPhone", "iPod"}) {
        const auto at = architecture.find(family);
        if (at == std::string_view::npos) continue;
        // Parsing stops at the first non-digit, so "iPhone10,3" gives 10.
        if (const auto number = numberAt(architecture, at + family.size())) return number;
    }
    return std::nullopt;
}

}  // namespace

Platform Platform::of(const engine::DeviceInfo& device) {
    Platform platform;
    platform.name = toLower(device.platformName);
    platform.android = platform.name == "android";
    platform.ios = platform.name == "iphone os";
    platform.tvOS = platform.name == "tvos";
    platform.win = platform.name == "win";
    platform.mac = platform.name == "mac os x";
    platform.winphone = platform.name == "winphone";
    platform.iPad = device.model == "iPad" || device.model == "iPad Simulator";
    platform.kindle = device.model.starts_with("KF") || device.model == "Kindle Fire";
    platform.simulator = device.simulator;

    // A missing dimension counts as one inch; with both missing the diagonal is about 1.41, which
    // is no tablet.
    const double diagonal = std::hypot(device.widthInInches.value_or(1), device.heightInInches.value_or(1));
    // A screen of exactly seven inches must not fall short by a rounding error.
    platform.tablet = platform.android ? diagonal >= kTabletDiagonalInches - 1e-9 : platform.iPad;

    const auto model = appleModelNumber(device.architecture);
    // Model 4 gives false and model 5 true; without a model number, only Android gets false.
    platform.shouldEnableHighP = model ? *model > kLastLowPrecisionModel : !platform.android;

    const std::string& version = device.platformVersion;
    platform.majorVersion = numberAt(version, version.find_first_of("0123456789")).value_or(0);
    return platform;
}

}  // namespace qz
