#pragma once

#include <utility>

#include "qzkivolibrary/skeletal/ButtonSkeleton.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"
#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"

// The three types of "_bt" attachment:
//
//     .customAttachmentConfigs = {.button = {{"ok", qz::basicButton({.contents = ..., .onRelease = ...})}}}

namespace qz {

[[nodiscard]] inline AttachmentBuilder basicButton(ButtonBasicConfig config) {
    return
        [config = std::move(config)](QZSkeleton& rig) { return ButtonBasic::create(rig.context(), config); };
}

[[nodiscard]] inline AttachmentBuilder oldButton(ButtonOldConfig config) {
    return [config = std::move(config)](QZSkeleton& rig) { return ButtonOld::create(rig.context(), config); };
}

/// The button is started, and from then on pauses, resumes and stops with the rig that shows it.
[[nodiscard]] inline AttachmentBuilder rigButton(ButtonSkeletonConfig config) {
    return [config = std::move(config)](QZSkeleton& rig) {
        auto button = ButtonSkeleton::create(rig.context(), config);
        button->gameObject_start();
        // A rig that is still starting counts as dead, and would stop the button only to start it again.
        rig.gameObject_insert(*button, {.noAutoSync = rig.gameObject_state() == LifeState::Dead});
        return button;
    };
}

}  // namespace qz
