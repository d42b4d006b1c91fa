#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "qzkivolibrary/widgets/QZStateButton.hpp"

namespace qz {

struct RadioButtonsParams {
    /// The selected look, then the unselected one. Their own release callbacks run after the selection.
    struct Button {
        ButtonParams selected{};
        ButtonParams unselected{};
    };
    using Report = std::function<void(QZStateButton& button, std::size_t index)>;

    std::vector<Button> buttonsParams{};
    /// From one button to the next.
    engine::Vec2 buttonOffset{100, 0};
    Report onSelectButton{};
    Report onDeselectButton{};
    /// None selected when absent.
    std::optional<std::size_t> initialIndex = 0;
};

/// A row of buttons of which at most one is selected. A touch selects an unselected button and deselects the
/// others; the last selected one cannot be deselected by touch.
class QZRadioButtons final : public engine::Group {
public:
    /// A button or its index, counted from 0.
    using ButtonOrIndex = std::variant<std::size_t, const QZStateButton*>;

    QZRadioButtons(const UiContext& ui, RadioButtonsParams params);

    [[nodiscard]] const std::vector<std::shared_ptr<QZStateButton>>& buttons() const { return buttons_; }
    [[nodiscard]] std::size_t selectedButtonsCount() const;
    /// Deselects every button first, reporting each; then selects this one, if there is such a button.
    void selectButton(ButtonOrIndex button);
    /// Unless `force`, the only selected button stays selected.
    void deselectButton(ButtonOrIndex button, bool force = false);
    /// May leave none selected.
    void deselectAllButtons();

private:
    static constexpr std::size_t kSelected = 0;
    static constexpr std::size_t kUnselected = 1;

    [[nodiscard]] std::optional<std::size_t> indexOf(ButtonOrIndex button) const;

    RadioButtonsParams::Report onSelect_;
    RadioButtonsParams::Report onDeselect_;
    std::vector<std::shared_ptr<QZStateButton>> buttons_;
};

}  // namespace qz
