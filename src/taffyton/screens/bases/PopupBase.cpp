/*
 * Builds the framed box of a modal popup and lets the subclass fill it. The constructor only hands
 * over a builder; when the popup starts, the box goes into a fresh group and buildBody() adds the
 * rest to that group.
 */
#include "taffyton/screens/bases/PopupBase.hpp"

#include <utility>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"

namespace taffyton {

PopupBase::PopupBase(qz::QZContentStack& stack, const ScreenKit& kit, engine::Size boxSize,
                     AnimationCallbacks callbacks)
    : ContentBase(stack, kit), boxSize_(boxSize) {
    // The build has to wait in a lambda: buildBody() is pure virtual, and no subclass part exists
    // yet while this constructor runs.
    insertPopUp([this] { return buildBox(); }, std::move(callbacks));
}

engine::NodePtr PopupBase::buildBox() {
    const auto boxGroup = engine::makeNode<engine::Group>(display());
    boxGroup->insert(context().style.newBox({.style = baseStyles().candyBox,
                                             .x = 0,
                                             .y = 0,
                                             .width = boxSize_.width,
                                             .height = boxSize_.height}));
    buildBody(*boxGroup);
    return boxGroup;
}

}  // namespace taffyton
