#pragma once

#include <memory>

#include "engine/base/Handle.hpp"

namespace engine {

class Display;
class Group;
class Input;

/// A spinner over the dimmed screen, beneath any alert. It takes all input while it shows.
class ActivityIndicator {
public:
    ActivityIndicator(Display& display, Input& input) : display_(display), input_(input) {}

    void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return view_ != nullptr; }

private:
    void show();
    void hide();

    Display& display_;
    Input& input_;
    std::shared_ptr<Group> view_;
    Handle spinning_;
    Handle keys_;
};

}  // namespace engine
