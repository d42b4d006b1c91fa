#include "engine/display/Display.hpp"

#include "engine/render/DrawList.hpp"

namespace engine {

Display::Display(ScreenGeometry screen, const std::filesystem::path& resources, Faults& faults)
    : screen_(std::move(screen)),
      faults_(faults),
      textures_(resources, screen_.variants),
      fonts_(resources),
      root_(makeNode<Group>(*this)),
      stage_(root_->add<Group>()),
      overlay_(root_->add<Group>()) {}

void Display::draw(DrawList& list) const {
    list.reset(screen_.visible, screen_.pixelsPerUnit());
    root_->render(list, {});
    if (drawMode_ == DrawMode::Wireframe) outlineTriangles(list, {0.2, 1, 0.4, 1});
    if (drawMode_ == DrawMode::Hybrid && debugShapes) addOutlines(list, debugShapes(), {1, 0.3, 0.6, 1});
}

void Display::endFrame() {
    // A destructor may remove further nodes.
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

}  // namespace engine
