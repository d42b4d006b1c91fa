#pragma once

#include <map>
#include <string>
#include <variant>

namespace qz {

/// What a setting reads as when nothing is stored and the caller gives no default.
using QZSettingsConfig = std::map<std::string, std::variant<bool, double, std::string>>;

}  // namespace qz
