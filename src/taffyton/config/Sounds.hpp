#pragma once

#include <string_view>

#include "qzkivolibrary/media/SoundInfo.hpp"

namespace taffyton {

/// The game's music and effects. The sound manager tells them apart by identity, so a game has one table.
struct Sounds {
    /// One for each kind of collection token.
    struct PerToken {
        qz::SoundPtr experience, hardCurrency, softCurrency;

        [[nodiscard]] const qz::SoundPtr& of(std::string_view credit) const;
    };
    /// A builder's part in a decision.
    struct Voice {
        qz::SoundPtr appear, success, fail;
    };

    Sounds();

    qz::SoundPtr bgmGame;       ///< the main theme
    qz::SoundPtr bgmSmallPark;  ///< the ambience that plays along with it

    struct {
        qz::SoundPtr popupClose, popupOpen, buttonGeneric, buttonClose, buttonCheckbox, buttonShop, swipe,
            spotlightIn, spotlightOut;
    } menu;
    PerToken tokenCollection;
    PerToken tokenSpawn;
    struct {
        qz::SoundPtr appear, completed;
    } find;
    struct {
        Voice cherry, ginger;
    } decision;
    struct {
        qz::SoundPtr build, selected, levelUp, repair, start, hurry, centralSelected;
    } building;
    qz::SoundPtr applyPaint;
    qz::SoundPtr balloonPop;
    qz::SoundPtr reboot1;  ///< the white fade
    qz::SoundPtr reboot2;  ///< the fireworks
    qz::SoundPtr purchase;

    /// All of the above, to be loaded at start.
    qz::SoundGroup generalSoundGroup;
};

}  // namespace taffyton
