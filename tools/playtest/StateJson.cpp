/*
 * Turns a State into a JSON object. The macros convert the nested structs, with member names as
 * keys; toJson lists the outer fields by hand, then passes over the finished tree to tidy its
 * numbers.
 */
#include "playtest/StateJson.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include "playtest/State.hpp"

namespace playtest {

using nlohmann::json;

// A member missing from its list here compiles, but does not appear in the answer.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Screen, left, top, right, bottom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Text, text, x, y, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Button, name, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Building, id, uniqueId, state, row, col, selected, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Alert, title, message)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Notification, time, alert)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(State::Point, x, y)

namespace {

template <class T>
json orNull(const std::optional<T>& value) {
    // An empty value becomes null, so the key is still present.
    return value ? json(*value) : json();
}

// Writes 12.0 as 12 and leaves 0.5 alone, at every depth.
void dropEmptyFractions(json& value) {
    if (value.is_structured()) {
        for (json& element : value) dropEmptyFractions(element);
    } else if (value.is_number_float()) {
        const auto number = value.get<double>();
        // Below 2^53 a whole double converts to an integer exactly. NaN and infinity fail the
        // first comparison, so they never reach the cast.
        if (std::abs(number) < 0x1p53 && number == std::floor(number))
            value = static_cast<std::int64_t>(number);
    }
}

}  // namespace

json toJson(const State& state) {
    json fields{
        {"time", state.time},
        {"screen", state.screen},
        {"level", state.level},
        {"experience", state.experience},
        {"credits", state.credits},
        {"screens", state.screens},
        {"texts", state.texts},
        {"buttons", state.buttons},
        {"alert", orNull(state.alert)},
        {"notifications", state.notifications},
        {"errors", state.errors},
        {"buildings", state.buildings},
        {"tutorial", state.tutorial ? json{{"target", orNull(state.tutorial->target)}} : json()},
    };
    dropEmptyFractions(fields);
    return fields;
}

}  // namespace playtest
