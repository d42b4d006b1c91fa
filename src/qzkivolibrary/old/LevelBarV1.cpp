/*
 * Gives the first level bar its two options at construction and otherwise passes each call on to
 * qz::LevelBar. The records BarFill and BarLevelUp are unpacked field by field into the base's own
 * arguments, with callbacks and sounds moved and numbers copied, so the class holds no state of
 * its own.
 */
#include "qzkivolibrary/old/LevelBarV1.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz::old::v1 {

LevelBar::LevelBar(const CoreContext& core, QZStyle& style, const LevelBarParams& params)
    : qz::LevelBar(core, style, params, {.animatesFirstPercent = true, .keepsSoundsOnce = true}) {}

std::shared_ptr<LevelBar> LevelBar::create(const CoreContext& core, QZStyle& style,
                                           const LevelBarParams& params) {
    return engine::makeNode<LevelBar>(core.engine.display, core, style, params);
}

void LevelBar::setPercentComplete(BarFill fill) {
    // The base must be named: the overloads declared in this class hide the base's, so an
    // unqualified call would come back here and recurse without end.
    qz::LevelBar::setPercentComplete({.percent = fill.percent,
                                      .callback = std::move(fill.callback),
                                      .sound = std::move(fill.sound),
                                      .soundVolume = fill.soundVolume});
}

void LevelBar::setPercentComplete(double percent, Callback<> callback) {
    qz::LevelBar::setPercentComplete(percent, std::move(callback));
}

void LevelBar::levelUp(BarLevelUp levelUp) {
    qz::LevelBar::levelUp({.level = levelUp.level,
                           .callback = std::move(levelUp.callback),
                           .sound = std::move(levelUp.sound),
                           .soundVolume = levelUp.soundVolume,
                           .barSound = std::move(levelUp.barSound),
                           .barSoundVolume = levelUp.barSoundVolume});
}

void LevelBar::levelUp(int level, Callback<> callback) {
    qz::LevelBar::levelUp(level, std::move(callback));
}

}  // namespace qz::old::v1
