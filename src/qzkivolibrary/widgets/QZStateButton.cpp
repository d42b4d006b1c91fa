/*
 * Stacks the button of each state in one group and lets a single one show. A state given as a
 * number, a flag or a text is first resolved to an index, which then sets the current state and
 * the buttons' visibility together. Stepping forwards or backwards works on the index directly.
 */
#include "qzkivolibrary/widgets/QZStateButton.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

QZStateButton::QZStateButton(const UiContext& ui, std::vector<State> states, const IndexOrState& initialState)
    : Group(ui.engine.display) {
    setAnchorChildren(true);
    for (State& state : states) {
        buttons_.push_back(insert(ui.widget.newButton(std::move(state.button))));
        // Stored even when absent, so that a name and its button share one index.
        names_.push_back(std::move(state.state));
    }
    setState(initialState);
}

WidgetButton* QZStateButton::getButtonForState(const IndexOrState& state) const {
    const auto index = indexOfState(state);
    return index ? buttons_[*index].get() : nullptr;
}

void QZStateButton::setState(const IndexOrState& state) {
    if (const auto index = indexOfState(state)) select(*index);
}

void QZStateButton::goToNextState() {
    if (!buttons_.empty()) select(current_ ? (*current_ + 1) % buttons_.size() : 0);
}

void QZStateButton::goToPreviousState() {
    // Adding the size before taking 1 away keeps the unsigned sum from going below zero: with 3
    // buttons, index 0 gives (0 + 3 - 1) % 3 = 2.
    if (!buttons_.empty()) select((current_.value_or(0) + buttons_.size() - 1) % buttons_.size());
}

void QZStateButton::removeTouchListeners() {
    // Assigning a fresh set that carries over only `onEvent` empties the other callbacks.
    for (const auto& button : buttons_) button->callbacks = {.onEvent = button->callbacks.onEvent};
}

std::optional<std::size_t> QZStateButton::indexOfState(const IndexOrState& state) const {
    if (const int* index = std::get_if<int>(&state)) {
        if (*index < 0 || std::cmp_greater_equal(*index, buttons_.size())) return std::nullopt;
        return static_cast<std::size_t>(*index);
    }
    const bool* flag = std::get_if<bool>(&state);
    // A flag is matched as a name, never as an index: `true` finds the state named `true`, not
    // state 1.
    const StateName name = flag != nullptr ? StateName(*flag) : StateName(std::get<std::string>(state));
    for (std::size_t index = names_.size(); index-- > 0;) {
        if (names_[index] == name) return index;
    }
    return std::nullopt;
}

// Does no range check, so callers pass an index below the number of buttons.
void QZStateButton::select(std::size_t index) {
    current_ = index;
    for (const auto& button : buttons_) button->setVisible(button == buttons_[index]);
}

std::shared_ptr<QZStateButton> newStateButton(const UiContext& ui, const StateButtonParams& params) {
    std::vector<QZStateButton::State> states;
    for (const auto& [button, name] : params.states) {
        WidgetButtonOptions options = getButtonParams(ui, button);
        WidgetLabelStyle& label = options.labelStyle;
        if (!label.labelWidth) label.labelWidth = button.labelWidth;
        if (!label.labelHeight) label.labelHeight = button.labelHeight;
        if (!label.labelAlign) label.labelAlign = button.labelAlign;
        states.push_back({std::move(options), name});
    }
    auto stateButton = std::make_shared<QZStateButton>(ui, std::move(states), params.initialState);
    stateButton->setPosition({params.x, params.y});
    return stateButton;
}

}  // namespace qz
