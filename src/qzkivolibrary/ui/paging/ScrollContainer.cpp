/*
 * Holds the content group that pages move in, and ties pages built as game objects to the
 * container's life cycle until they are destroyed.
 */
#include "qzkivolibrary/ui/paging/ScrollContainer.hpp"

#include <utility>

#include "engine/Engine.hpp"

namespace qz {

ScrollContainer::ScrollContainer(const UiContext& ui, const ContentBuilder& contentBuilder,
                                 GameObjectNotifications notifications)
    : Group(ui.engine.display),
      GameObject(ui, std::move(notifications)),
      ui_(ui),
      content_(contentBuilder ? insert(contentBuilder()) : add<Group>()) {}

void ScrollContainer::adoptPage(const Built<engine::Node>& page) {
    if (const auto& object = page.object()) gameObject_insert(*object);
}

void ScrollContainer::destroyPage(const Built<engine::Node>& page) {
    if (const auto& object = page.object()) {
        // A page without a parent has nothing to leave, but is stopped all the same.
        if (object->gameObject_parent() != nullptr) object->gameObject_removeSelf();
        object->gameObject_stop();
    }
    page->removeSelf();
}

}  // namespace qz
