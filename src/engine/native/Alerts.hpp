#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"

namespace engine {

class Display;
class Input;
class Timers;
struct KeyEvent;

struct Alert {
    std::string title{};
    std::string message{};
    /// One to four labels.
    std::vector<std::string> buttons{"OK"};
    /// The button that stands out as the one to choose: the safe answer where one is risky.
    std::size_t primary = 0;
};

/// Message boxes, drawn above everything. They take all input while they show, but never block. When several
/// are open the newest shows, and the others come back as it closes.
class Alerts {
public:
    /// Gets the position of the button pressed, or nothing when the back key dismissed the alert.
    using Callback = std::function<void(std::optional<std::size_t> button)>;

    struct Button {
        std::string label;
        Vec2 center;
    };

    Alerts(Display& display, Input& input, Timers& timers);
    ~Alerts();

    /// Dropping the handle closes the alert without the callback; `detach` it to leave it to the player.
    /// Throws `std::invalid_argument` unless it has one to four buttons, one of them primary.
    Handle show(Alert alert, Callback onDismiss = {});

    /// The alert that shows, or null.
    [[nodiscard]] const Alert* current() const;
    /// The buttons of the alert that shows, in content coordinates.
    [[nodiscard]] std::vector<Button> buttons() const;

private:
    class Open;

    [[nodiscard]] std::shared_ptr<Open> top() const;
    void showOnlyTop();
    bool takeKey(const KeyEvent& event);

    Display& display_;
    Input& input_;
    Timers& timers_;
    std::vector<std::shared_ptr<Open>> open_;
    bool backWentDown_ = false;
    Handle keys_;
};

}  // namespace engine
