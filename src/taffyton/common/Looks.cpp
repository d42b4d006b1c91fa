/*
 * Helpers that build button contents and change how existing nodes look: their tint, greyscale,
 * scale and mask.
 */
#include "taffyton/common/Looks.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/QZGraphicsUtils.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace taffyton {

engine::GroupPtr buttonContents(const qz::UiContext& ui, const qz::ImageStyle& image, engine::Vec2 offset) {
    auto group = engine::makeNode<qz::TintGroup>(ui.engine.display, qz::TintGroup::Tints::NoText);
    group->insert(ui.style.newImage(image))->setPosition(offset);
    return group;
}

std::function<engine::NodePtr()> buttonBuilder(const qz::UiContext& ui, qz::ImageStyle image,
                                               engine::Vec2 offset) {
    // The closure holds `ui` by reference, so the context must outlive it; the image is its own
    // copy.
    return [&ui, image = std::move(image), offset] { return buttonContents(ui, image, offset); };
}

void setButtonEnabled(qz::ButtonBasic& button, bool enabled) {
    button.qzbutton.setActive(enabled);
    // Reaches only what the contents hold now; a child inserted later keeps its own greyscale
    // until the next call.
    applyGreyscale(button.contents(), !enabled);
    button.contents().setFillColor(engine::Color::grey(enabled ? 1 : 0.7));
    button.contents().setScale(enabled ? 1 : 0.9);
}

double squeezeToWidth(engine::Node& node, double width) {
    // A node that fits goes back to 1, which undoes an earlier squeeze; 200 wide into 150 gives
    // 0.75.
    node.setXScale(node.width() > width ? width / node.width() : 1);
    return node.xScale();
}

void applyGreyscale(engine::Node& node, bool greyscale) {
    if (node.isText()) return;
    // Groups are only walked through; the effect is set on the nodes at the ends.
    if (const engine::Group* group = node.asGroup()) {
        for (const engine::NodePtr& child : group->children()) applyGreyscale(*child, greyscale);
    } else {
        node.setGreyscale(greyscale);
    }
}

void setMask(engine::Node& node, std::string_view file) {
    engine::TexturePtr texture = node.display().textures().load(file);
    // Checked before the texture is moved into the mask, so that the message can name the file.
    qz::check(texture != nullptr, "ERROR : Util : newMask - cant find mask {}", file);
    node.setMask({std::move(texture)});
}

}  // namespace taffyton
