/*
 * Declares the conversion to JSON with forward declarations alone.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace playtest {

struct State;

[[nodiscard]] nlohmann::json toJson(const State& state);

}  // namespace playtest
