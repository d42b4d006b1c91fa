/*
 * Builds the game's table of sounds. A local SoundMaker turns short names into file paths, makes a
 * descriptor for each file and keeps a handle to it, while the constructor spreads the handles
 * over the fields of Sounds. The group is made last, from the handles kept until then, so a sound
 * made after that step or without the maker would be missing from it.
 */
#include "taffyton/config/Sounds.hpp"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "taffyton/config/Credits.hpp"

namespace taffyton {
namespace {

/// Makes the descriptors, and remembers them for the group.
class SoundMaker {
public:
    qz::SoundPtr music(std::string_view name) {
        return keep({.file = fileOf(name), .isBackground = true, .loops = -1, .fadein = 200});
    }

    // Only the checkbox sound passes true for `survivesMuting`.
    qz::SoundPtr effect(std::string_view name, bool survivesMuting = false) {
        return keep({.file = fileOf(name),
                     .mediaAPIType = qz::MediaApiType::Sfx,
                     .dontStopSoundWhenDisablingSfx = survivesMuting});
    }

    // Files are numbered from 1 with two digits: stem "a" and count 3 give "a_var_01", "a_var_02"
    // and "a_var_03". Each is made by effect(), and so is kept for the group.
    qz::SoundPtr variants(std::string_view stem, int count) {
        qz::SoundInfo list;
        for (int i = 1; i <= count; ++i)
            list.variants.push_back(effect(fmt::format("{}_var_{:02}", stem, i)));
        // The list does not go through keep(): it has no file of its own, and its variants are
        // already kept.
        return qz::makeSound(std::move(list));
    }

    // For "cherry", the part "miss" starts at
    // "ingame/events/snd_decision_event_miss_cherry_var_01".
    Sounds::Voice voice(std::string_view builder) {
        const auto part = [&](std::string_view moment, int count) {
            return variants(fmt::format("ingame/events/snd_decision_event_{}_{}", moment, builder), count);
        };
        // The order is that of Voice: the "score" files become `success` and the "miss" files
        // become `fail`.
        return {part("appear", 2), part("score", 2), part("miss", 3)};
    }

    [[nodiscard]] qz::SoundGroup group() const { return qz::makeSoundGroup(made_); }

private:
    static std::string fileOf(std::string_view name) { return fmt::format("assets/Sounds/{}.ogg", name); }
    // Returns a copy of the handle, not a reference into the vector, whose storage may move when
    // the next sound is added.
    qz::SoundPtr keep(qz::SoundInfo info) { return made_.emplace_back(qz::makeSound(std::move(info))); }

    std::vector<qz::SoundPtr> made_;
};

}  // namespace

// A credit that is neither experience nor hard currency gets the soft-currency sound, so an
// unknown name raises no error. The reference points into this object and must not outlive it.
const qz::SoundPtr& Sounds::PerToken::of(std::string_view credit) const {
    if (credit == kExperience) return experience;
    return credit == kCreditHardCurrency ? hardCurrency : softCurrency;
}

Sounds::Sounds() {
    SoundMaker make;
    bgmGame = make.music("music/mus_taffyton_main_theme");
    bgmSmallPark = make.music("music/bg_ingame_small_park_loop");
    // Designated initializers must follow the order in which the header declares the members, so a
    // new sound goes in the same place in both.
    menu = {.popupClose = make.effect("menu/snd_popup_close"),
            .popupOpen = make.effect("menu/snd_popup_open"),
            .buttonGeneric = make.effect("menu/snd_generic_button_click"),
            .buttonClose = make.effect("menu/snd_generic_button_close"),
            .buttonCheckbox = make.effect("menu/snd_options_check_uncheck_box", /*survivesMuting=*/true),
            .buttonShop = make.effect("menu/snd_button_shop"),
            .swipe = make.effect("menu/snd_button_generic_swipe"),
            .spotlightIn = make.effect("menu/snd_tutorial_highlight_in"),
            .spotlightOut = make.effect("menu/snd_tutorial_highlight_out")};
    tokenCollection = {.experience = make.effect("ingame/tokens/snd_XP_collect"),
                       .hardCurrency = make.effect("ingame/tokens/snd_gem_collect"),
                       .softCurrency = make.effect("ingame/tokens/snd_coin_collect")};
    tokenSpawn = {.experience = make.effect("ingame/tokens/snd_xp_spawn"),
                  .hardCurrency = make.effect("ingame/tokens/snd_gem_spawn"),
                  .softCurrency = make.effect("ingame/tokens/snd_coin_spawn")};
    find = {.appear = make.variants("ingame/events/snd_minievent_appear", 6),
            .completed = make.variants("ingame/events/snd_minievent_completed", 6)};
    // Each voice makes 2 + 2 + 3 files, so the two builders add 14 effects to the group.
    decision = {.cherry = make.voice("cherry"), .ginger = make.voice("ginger")};
    building = {.build = make.effect("ingame/building/snd_building_choose_position"),
                .selected = make.effect("ingame/building/snd_building_select"),
                .levelUp = make.effect("ingame/building/snd_upgrade_levelup_completed"),
                .repair = make.effect("ingame/building/snd_building_damaged_fix"),
                .start = make.variants("ingame/building/snd_building_start_ride", 3),
                .hurry = make.effect("ingame/building/snd_ingame_hurry_build"),
                .centralSelected = make.effect("ingame/building/snd_ingame_select_castle")};
    applyPaint = make.effect("ingame/paint/snd_building_painting");
    balloonPop = make.variants("ingame/partyballoons/snd_ingame_ballon_tap", 3);
    reboot1 = make.effect("ingame/reboot/snd_anim_reboot_white_fade");
    reboot2 = make.effect("ingame/reboot/snd_anim_reboot_fireworks");
    purchase = make.effect("shop/snd_shop_buy");
    generalSoundGroup = make.group();
}

}  // namespace taffyton
