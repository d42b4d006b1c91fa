/*
 * Owns the node tree and carries it through resizing, drawing and the end of each frame. The root
 * holds the stage and then the overlay, and that order puts the overlay on top. Removed nodes wait
 * in a list until `endFrame` lets go of them.
 */
#include "engine/display/Display.hpp"

#include <utility>

#include "engine/display/Text.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

void Display::retypeset(Node& node) {
    if (auto* text = dynamic_cast<Text*>(&node)) text->typeset();
    if (const Group* group = node.asGroup()) {
        for (const NodePtr& child : group->children()) retypeset(*child);
    }
}

Display::Display(PixelSize pixels, ContentConfig content, const std::filesystem::path& resources,
                 Faults& faults)
    : content_(std::move(content)),
      screen_(pixels, content_),
      faults_(faults),
      textures_(resources, screen_.variants),
      fonts_(resources),
      root_(makeNode<Group>(*this)),
      stage_(root_->add<Group>()),
      overlay_(root_->add<Group>()) {}

void Display::resize(PixelSize pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 || pixels == screen_.pixels) return;
    // The geometry comes first, because the textures take their variants from it; listeners come
    // last, when textures and texts have already been brought up to date.
    screen_ = ScreenGeometry(pixels, content_);
    // The pictures on screen are drawn sharp at the new density, and keep their places.
    textures_.useVariants(screen_.variants);
    retypeset(*root_);
    onResize.dispatchGuarded(faults_);
}

void Display::draw(DrawList& list) const {
    list.reset(screen_.window, screen_.pixelsPerUnit());
    root_->render(list, {});
    if (drawMode_ == DrawMode::Wireframe) outlineTriangles(list, {0.2, 1, 0.4, 1});
    if (drawMode_ == DrawMode::Hybrid && debugShapes) addOutlines(list, debugShapes(), {1, 0.3, 0.6, 1});
}

// Each round takes the whole list before clearing it, so nodes added by a destructor land in a
// fresh list and go in the next round.
void Display::endFrame() {
    // A destructor may remove further nodes.
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
}

}  // namespace engine
