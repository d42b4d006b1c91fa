#pragma once

#include <functional>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

/// What a model and a controller see of their `ScrollPages`: a game object with a moving content group.
class ScrollContainer : public engine::Group, public GameObject {
public:
    using ContentBuilder = std::function<engine::GroupPtr()>;

    [[nodiscard]] const UiContext& ui() const { return ui_; }
    [[nodiscard]] engine::Group& content() const { return *content_; }

    /// Makes a page that is a game object follow the container's life cycle.
    void adoptPage(engine::Node& page);
    /// Takes the page from its game-object parent, stops it and removes it from the display.
    static void destroyPage(engine::Node& page);

protected:
    ScrollContainer(const UiContext& ui, const ContentBuilder& contentBuilder,
                    GameObjectNotifications notifications);

private:
    const UiContext& ui_;
    engine::GroupPtr content_;
};

}  // namespace qz
