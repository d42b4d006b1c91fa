#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/core/Printf.hpp"

namespace qz {

/// What a translation is filled in with: `t("Hello %{name}", {.variables = {{"name", "Ann"}}})`.
struct TranslationOptions {
    /// Chooses the plural form (1 when absent), and fills "%{count}".
    std::optional<double> count;
    /// Fill "%{name}" and "%<name>.d".
    std::map<std::string, PrintfArgument, std::less<>> variables;
    /// Fill "%d", "%s" and the other printf conversions, in order.
    std::vector<PrintfArgument> values;
    /// Used instead of the current locale.
    std::optional<std::string> locale;
    /// Returned as it is when no locale has the key.
    std::optional<std::string> defaultText;
};

}  // namespace qz
