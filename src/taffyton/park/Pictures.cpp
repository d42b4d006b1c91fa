/*
 * Turns bare file names of the park's into textures and particle bursts.
 * `ContentGameStylesheet::file` makes the paths, so callers need not know where the files lie.
 */
#include "taffyton/park/Pictures.hpp"

#include <string>

#include "engine/display/Display.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/media/QZParticleLoader.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"

namespace taffyton {

engine::TexturePtr parkTexture(engine::Display& display, std::string_view file) {
    const std::string path = ContentGameStylesheet::file(file);
    engine::TexturePtr texture = display.textures().load(path);
    // The message names the full path, and no caller ever receives a null texture.
    qz::check(texture != nullptr, "ERROR : ContentGame : cannot load the image '{}'", path);
    return texture;
}

void addBurst(qz::QZParticleLoader& particles, engine::Group& group, engine::Vec2 at, std::string_view effect,
              std::string_view texture) {
    // The effect is given as a full path, but the texture as a bare name beside its folder.
    const auto burst =
        group.insert(particles.newEmitter({.filePath = ContentGameStylesheet::file(effect),
                                           .assetsPath = std::string(ContentGameStylesheet::kResourcesFolder),
                                           .textureFileName = std::string(texture)}));
    burst->setPosition(at);
    burst->addOnCompleteToEmmiter();
}

}  // namespace taffyton
