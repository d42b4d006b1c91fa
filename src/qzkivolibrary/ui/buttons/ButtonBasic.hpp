#pragma once

#include <functional>
#include <optional>

#include "qzkivolibrary/ui/buttons/ButtonBase.hpp"

namespace qz {

struct ButtonBasicConfig {
    struct Pressed {
        engine::Color color = engine::Color::grey(0.75);
        engine::Vec2 scale{0.9, 0.9};
    };
    struct Released {
        engine::Color color{};
        engine::Vec2 scale{1, 1};
    };

    /// Makes what the button shows, centred on the origin. A group hands the tint down to its children.
    std::function<engine::NodePtr()> contents{};
    Pressed pressedParams{};
    Released releasedParams{};
    ButtonHook onPress{};
    ButtonHook onRelease{};
    /// Not called under a multi-state button, which has its own.
    ButtonHook onEvent{};
    /// The touch size; by default that of the contents.
    std::optional<double> width{};
    std::optional<double> height{};
};

/// A look that darkens and shrinks its contents while it is pressed.
class ButtonBaseBasic : public ButtonBase {
public:
    using Config = ButtonBasicConfig;

    ButtonBaseBasic(const UiContext& ui, Config config);

    [[nodiscard]] engine::Node& contents() const { return *contents_; }

private:
    engine::NodePtr contents_;
};

///     auto ok = insert(qz::ButtonBasic::create(ui, {.contents = ..., .onRelease = [this] { finish(); }}));
using ButtonBasic = ButtonOf<ButtonBaseBasic>;

}  // namespace qz
