#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/GameObjectCallbacks.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBase.hpp"

namespace qz {

/// The part of a multi-state button that does not depend on what its states are called.
class SwitchingButton : public engine::Group, public GameObject {
public:
    /// The look that shows now.
    [[nodiscard]] ButtonBase& current() const { return *current_; }

protected:
    SwitchingButton(const UiContext& ui, engine::Size size, ButtonHook onEvent,
                    GameObjectCallbacks<SwitchingButton> callbacks, GameObjectNotifications notifications);

    void removeCurrent();
    void show(const Built<ButtonBase>& base, std::string_view stateName);

private:
    [[nodiscard]] ButtonConfig forwardingConfig(engine::Size size, ButtonHook onEvent);

    void onStart() override { callbacks_.onStart(*this); }
    void onPause() override { callbacks_.onPause(*this); }
    void onResume() override { callbacks_.onResume(*this); }
    void onStop() override { callbacks_.onStop(*this); }

    GameObjectCallbacks<SwitchingButton> callbacks_;
    engine::GroupPtr contentGroup_;
    std::shared_ptr<ButtonBase> current_;
    std::shared_ptr<GameObject> currentObject_;  // the look, when it was built as a game object

public:
    /// One core serves every state: it is the one that each state's hooks receive.
    QZButton qzbutton;
};

/// A button that builds a new look, with hooks of its own, each time its state is set. `State` is an enum, a
/// bool or a string. A look built as a game object follows the button's life cycle.
template <class State>
class ButtonMultiState final : public SwitchingButton {
public:
    /// Makes a base, such as `ButtonBaseBasic`; never a whole button. Its return type says whether the look
    /// runs: a `ButtonBaseSkeleton` does, a `ButtonBaseBasic` does not.
    using StateBuilder = std::function<Built<ButtonBase>(ButtonMultiState&)>;

    struct Config {
        double width = 0;
        double height = 0;
        std::map<State, StateBuilder> stateBuilders{};
        State initialState{};
        ButtonHook onEvent{};
        GameObjectCallbacks<SwitchingButton> gameObjectCallbacks{};
        GameObjectNotifications gameObjectNotifications{};
    };

    ButtonMultiState(const UiContext& ui, Config config)
        : SwitchingButton(ui, {config.width, config.height}, std::move(config.onEvent),
                          std::move(config.gameObjectCallbacks), std::move(config.gameObjectNotifications)),
          stateBuilders_(std::move(config.stateBuilders)) {
        setState(std::move(config.initialState));
    }

    [[nodiscard]] static std::shared_ptr<ButtonMultiState> create(const UiContext& ui, Config config) {
        return std::make_shared<ButtonMultiState>(ui, std::move(config));
    }

    [[nodiscard]] const State& currentState() const { return currentState_; }

    /// May be called from the button's own hooks. Throws, and changes nothing, for a state without a builder.
    void setState(State state) {
        const StateBuilder& build = stateBuilders_.at(state);
        removeCurrent();
        currentState_ = std::move(state);
        show(build(*this), nameOf(currentState_));
    }

private:
    static std::string nameOf(const State& state) {
        if constexpr (std::is_enum_v<State>) {
            return fmt::to_string(fmt::underlying(state));
        } else if constexpr (std::is_convertible_v<State, std::string_view>) {
            return fmt::format("\"{}\"", state);
        } else {
            return fmt::format("{}", state);
        }
    }

    std::map<State, StateBuilder> stateBuilders_;
    State currentState_{};
};

}  // namespace qz
