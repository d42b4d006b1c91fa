#pragma once

#include <string_view>

#include "engine/display/Group.hpp"
#include "engine/render/Texture.hpp"

namespace qz {
class QZParticleLoader;
}

namespace taffyton {

/// An image file of the park's. Throws an error that names it when it cannot be loaded.
[[nodiscard]] engine::TexturePtr parkTexture(engine::Display& display, std::string_view file);

/// Sets off a particle effect of the park's on top of `group`. It removes itself when it is over.
void addBurst(qz::QZParticleLoader& particles, engine::Group& group, engine::Vec2 at, std::string_view effect,
              std::string_view texture);

}  // namespace taffyton
