#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/Group.hpp"
#include "engine/native/Alerts.hpp"

namespace engine {

/// An alert's card and buttons over a dimmed screen. They keep to the middle when the screen changes size.
class AlertView final : public Group {
public:
    AlertView(Display& display, Input& input, const Alert& alert,
              std::function<void(std::size_t button)> onPress);

    [[nodiscard]] Vec2 buttonCenter(std::size_t button) const {
        return buttons_.at(button)->localToContent();
    }

private:
    void addButton(Group& card, const std::string& label, Vec2 center, bool primary);
    void touchButton(std::size_t index, const TouchEvent& event);

    Input& input_;
    std::function<void(std::size_t)> onPress_;
    std::vector<GroupPtr> buttons_;
    Handle followScreen_;
};

}  // namespace engine
