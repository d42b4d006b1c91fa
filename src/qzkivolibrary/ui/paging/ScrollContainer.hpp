#pragma once

#include <functional>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

/// What a model and a controller see of their `ScrollPages`: a game object with a moving content group.
class ScrollContainer : public engine::Group, public GameObject {
public:
    using ContentBuilder = std::function<engine::GroupPtr()>;

    [[nodiscard]] const UiContext& ui() const { return ui_; }
    [[nodiscard]] engine::Group& content() const { return *content_; }

    /// Makes a page that was built as a game object follow the container's life cycle.
    void adoptPage(const Built<engine::Node>& page);
    /// Takes a page that runs from its game-object parent and stops it, then removes the page from the
    /// display.
    static void destroyPage(const Built<engine::Node>& page);

protected:
    ScrollContainer(const UiContext& ui, const ContentBuilder& contentBuilder,
                    GameObjectNotifications notifications);

private:
    const UiContext& ui_;
    engine::GroupPtr content_;
};

}  // namespace qz
