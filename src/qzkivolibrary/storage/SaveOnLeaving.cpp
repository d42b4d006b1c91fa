/*
 * Ties a save to the suspend and exit events; whatever the callback refers to must live as long as
 * the listener.
 */
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"

#include <utility>

#include "engine/Engine.hpp"

namespace qz {

SaveOnLeaving::SaveOnLeaving(engine::Engine& engine, std::function<void()> save)
    : listener_(engine.onApplication.listen([save = std::move(save)](engine::ApplicationEvent event) {
          if (event == engine::ApplicationEvent::Suspend || event == engine::ApplicationEvent::Exit) save();
      })) {}

}  // namespace qz
