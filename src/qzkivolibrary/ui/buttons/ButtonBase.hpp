#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/ui/buttons/QZButton.hpp"

namespace qz {

/// The look of a button, with its hooks and its size, but without touch handling. A multi-state button holds
/// one for its current state.
class ButtonBase : public engine::Group {
public:
    [[nodiscard]] const ButtonConfig& buttonConfig() const { return buttonConfig_; }

protected:
    explicit ButtonBase(const UiContext& ui);

    ButtonConfig buttonConfig_;
};

/// A look with the touch core added.
template <std::derived_from<ButtonBase> Base>
class ButtonOf : public Base {
public:
    /// `ui` is a `UiContext`, or the larger context that the look needs.
    ButtonOf(const auto& ui, typename Base::Config config)
        : Base(ui, std::move(config)), qzbutton(ui, *this, this->buttonConfig()) {}

    /// Makes a button that is in no group yet.
    [[nodiscard]] static std::shared_ptr<ButtonOf> create(const auto& ui, typename Base::Config config) {
        return std::make_shared<ButtonOf>(ui, std::move(config));
    }

    QZButton qzbutton;
};

}  // namespace qz
