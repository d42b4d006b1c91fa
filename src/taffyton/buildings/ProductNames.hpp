#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "taffyton/config/Credits.hpp"

// What analytics knows the purchase of a ride, a stand or a castle level by, and the hurrying of one.

namespace taffyton {

[[nodiscard]] inline std::string purchaseName(Amount price, std::string_view prettyName) {
    return fmt::format("Bought {} Building : {}", price.credit == kCreditHardCurrency ? "HC" : "SC",
                       prettyName);
}

[[nodiscard]] inline std::string hurryName(std::string_view prettyName) {
    return fmt::format("Haste HCBuilding : {}", prettyName);
}

}  // namespace taffyton
