/*
 * Builds a row of two-state buttons and keeps their selection consistent. The release callbacks of
 * both looks are wrapped, so that the group changes its selection before the caller's own callback
 * runs. The wrappers hold the group's address and a button's index; the index stays right because
 * buttons are added in the constructor alone.
 */
#include "qzkivolibrary/widgets/QZRadioButtons.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {
namespace {

/// The callback with `first` run before it.
Callback<const WidgetButtonEvent&> before(std::function<void()> first,
                                          Callback<const WidgetButtonEvent&> then) {
    return [first = std::move(first), then = std::move(then)](const WidgetButtonEvent& event) {
        first();
        then(event);
    };
}

}  // namespace

QZRadioButtons::QZRadioButtons(const UiContext& ui, RadioButtonsParams params)
    : Group(ui.engine.display),
      onSelect_(std::move(params.onSelectButton)),
      onDeselect_(std::move(params.onDeselectButton)) {
    for (std::size_t index = 0; index < params.buttonsParams.size(); ++index) {
        auto& [selected, unselected] = params.buttonsParams[index];
        // Releasing the selected look asks without force, which is what keeps the last selected
        // button selected.
        selected.callbacks.onRelease =
            before([this, index] { deselectButton(index); }, std::move(selected.callbacks.onRelease));
        unselected.callbacks.onRelease =
            before([this, index] { selectButton(index); }, std::move(unselected.callbacks.onRelease));
        const auto step = static_cast<double>(index);
        auto button = newStateButton(
            ui, {.states = {{std::move(selected)}, {std::move(unselected)}},
                 .initialState = static_cast<int>(index == params.initialIndex ? kSelected : kUnselected),
                 .x = step * params.buttonOffset.x,
                 .y = step * params.buttonOffset.y});
        buttons_.push_back(insert(std::move(button)));
    }
}

std::size_t QZRadioButtons::selectedButtonsCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        buttons_, [](const auto& button) { return button->currentStateIndex() == kSelected; }));
}

void QZRadioButtons::selectButton(ButtonOrIndex button) {
    // This comes before the lookup, so an unknown button still leaves the row with none selected.
    // Selecting the button that is already selected reports its deselection and then its
    // selection.
    deselectAllButtons();
    const auto index = indexOf(button);
    if (!index) return;
    buttons_[*index]->setState(static_cast<int>(kSelected));
    if (onSelect_) onSelect_(*buttons_[*index], *index);
}

void QZRadioButtons::deselectButton(ButtonOrIndex button, bool force) {
    const auto index = indexOf(button);
    // Returning here for an unselected button keeps deselectAllButtons from reporting buttons that
    // did not change.
    if (!index || buttons_[*index]->currentStateIndex() == kUnselected) return;
    if (!force && selectedButtonsCount() <= 1) return;
    buttons_[*index]->setState(static_cast<int>(kUnselected));
    if (onDeselect_) onDeselect_(*buttons_[*index], *index);
}

void QZRadioButtons::deselectAllButtons() {
    for (std::size_t index = 0; index < buttons_.size(); ++index) deselectButton(index, true);
}

std::optional<std::size_t> QZRadioButtons::indexOf(ButtonOrIndex button) const {
    if (const auto* index = std::get_if<std::size_t>(&button)) {
        return *index < buttons_.size() ? std::optional(*index) : std::nullopt;
    }
    const auto* wanted = std::get<const QZStateButton*>(button);
    // A pointer to a button of another group matches nothing and gives no index.
    const auto found = std::ranges::find_if(buttons_, [&](const auto& each) { return each.get() == wanted; });
    return found == buttons_.end() ? std::nullopt
                                   : std::optional(static_cast<std::size_t>(found - buttons_.begin()));
}

}  // namespace qz
