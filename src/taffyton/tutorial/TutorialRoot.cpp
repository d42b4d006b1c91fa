/*
 * Gathers the services that the tutorial needs into a lookup, then builds the overlay with its
 * stage and its script.
 */
#include "taffyton/tutorial/TutorialRoot.hpp"

#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"
#include "taffyton/tutorial/TutorialScript.hpp"
#include "taffyton/tutorial/TutorialStage.hpp"

namespace taffyton {

TutorialLookup tutorialLookup(const qz::CoreContext& core, const Park& park, ContentStacks& stacks,
                              const CurrentCastle& castle) {
    return {.bus = core.bus, .park = park, .stacks = stacks, .castle = castle, .random = core.engine.random};
}

std::shared_ptr<TutorialOverlay> newTutorialOverlay(const qz::SkeletalContext& rigs,
                                                    qz::TableStore& progressFiles, const Sounds& sounds,
                                                    TutorialLookup lookup) {
    // The stage gets the same lookup as the overlay, so both search the same park and screens. The
    // script is written for the screen as it is now, and the overlay writes it again after a
    // resize.
    return rigs.engine.display.create<TutorialOverlay>(
        rigs, rigs.backKey, rigs.audio, progressFiles, sounds, lookup,
        engine::makeNode<TutorialStage>(rigs.engine.display, rigs, sounds, lookup),
        tutorialScript(rigs.screen, sounds));
}

}  // namespace taffyton
