#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"

namespace qz {

/// Stacks one widget button for each state, and shows that of the current one. A touch never changes the
/// state by itself. It is anchored as a whole.
class QZStateButton final : public engine::Group {
public:
    using StateName = std::variant<bool, std::string>;
    /// A number is an index, counted from 0.
    using IndexOrState = std::variant<int, bool, std::string>;

    struct State {
        WidgetButtonOptions button{};
        /// Of two states with one name, the later one answers to it.
        std::optional<StateName> state{};
    };

    /// When there is no such initial state, every button shows and none is current.
    QZStateButton(const UiContext& ui, std::vector<State> states, const IndexOrState& initialState = 0);

    [[nodiscard]] const std::vector<std::shared_ptr<WidgetButton>>& buttons() const { return buttons_; }
    [[nodiscard]] std::optional<std::size_t> currentStateIndex() const { return current_; }
    /// Nothing for a state without a name.
    [[nodiscard]] std::optional<StateName> currentState() const {
        return current_ ? names_[*current_] : std::nullopt;
    }
    [[nodiscard]] WidgetButton* currentStateButton() const {
        return current_ ? buttons_[*current_].get() : nullptr;
    }
    [[nodiscard]] WidgetButton* getButtonForState(const IndexOrState& state) const;

    /// Does nothing when there is no such state.
    void setState(const IndexOrState& state);
    /// Both wrap around. With no current state they go to the first and to the last.
    void goToNextState();
    void goToPreviousState();

    /// Drops the press, drag and release callbacks of every button.
    void removeTouchListeners();

private:
    [[nodiscard]] std::optional<std::size_t> indexOfState(const IndexOrState& state) const;
    void select(std::size_t index);

    std::vector<std::shared_ptr<WidgetButton>> buttons_;
    std::vector<std::optional<StateName>> names_;
    std::optional<std::size_t> current_;
};

struct StateButtonParams {
    struct State {
        /// Its position and size are not read, and the style's label box and alignment win over its own.
        ButtonParams button{};
        std::optional<QZStateButton::StateName> state{};
    };

    std::vector<State> states{};
    QZStateButton::IndexOrState initialState = 0;
    double x = 0;
    double y = 0;
};

/// Builds a state button from styles. It is in no group yet.
[[nodiscard]] std::shared_ptr<QZStateButton> newStateButton(const UiContext& ui,
                                                            const StateButtonParams& params);

}  // namespace qz
