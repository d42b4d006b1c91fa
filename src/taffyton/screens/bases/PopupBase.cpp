#include "taffyton/screens/bases/PopupBase.hpp"

#include <utility>

#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"

namespace taffyton {

PopupBase::PopupBase(qz::QZContentStack& stack, const GameContext& game, engine::Size boxSize,
                     AnimationCallbacks callbacks)
    : ContentBase(stack, game), boxSize_(boxSize) {
    insert(qz::QZTouchLocker::newGlobalLocker(*this, game.screen, 4));

    callbacks.onEnterStart = [&game] { game.audio.playSound(game.sounds.menu.popupOpen); };
    callbacks.onExitStart = [&game] { game.audio.playSound(game.sounds.menu.popupClose); };
    qz::SkeletonConfig pop{.json = "assets/Bases/ScreenAnimationPop.json",
                           .baseImageSheetFolder = "assets/ContentPopups/"};
    pop.customAttachmentConfigs.group["content"] = [this](qz::QZSkeleton&) { return buildBox(); };
    insertSkeleton(std::move(pop), std::move(callbacks))->setPosition(game.screen.center());
}

engine::NodePtr PopupBase::buildBox() {
    const auto boxGroup = engine::makeNode<engine::Group>(display());
    boxGroup->insert(game().style.newBox({.style = baseStyles().candyBox,
                                          .x = 0,
                                          .y = 0,
                                          .width = boxSize_.width,
                                          .height = boxSize_.height}));
    buildBody(*boxGroup);
    return boxGroup;
}

}  // namespace taffyton
