#pragma once

#include <functional>
#include <map>
#include <string>

namespace qz {

/// Credit name to balance.
using Balances = std::map<std::string, double, std::less<>>;

/// The balance with which each credit starts.
using QZCreditsConfig = Balances;

}  // namespace qz
