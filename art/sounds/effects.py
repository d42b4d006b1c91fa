"""The sound effects: all in C, like the theme, so that none clashes with it."""

from studio import *


def jingle(beat, *voices, ring=0.6):
    """Voices are (instrument, tune) or (instrument, tune, velocity)."""
    score = Score(beat)
    for instrument, tune, *velocity in voices:
        score.play(instrument, tune, 0, *velocity)
    return score.render(ring)


def together(main, *extras):
    """`main` with (clip, start, level) layers beside it."""
    return mix((main, 0, 1), *extras)


def balloon_pop(hertz, sparkle):
    return together(glide(0.07, hertz, hertz / 3, decay=5), (whoosh(0.06, 3000, 900, peak=0.04, seed=hertz), 0, 0.7),
                    (jingle(0.05, (CELESTA, sparkle), ring=0.25), 0.03, 0.35))


def fireworks():
    layers = [(jingle(0.16, (TRUMPET, "G4 C5 E5 G5:2 E5 G5+E5+C5:7", 80), (GLOCKENSPIEL, "G5 C6 E6 G6:2 E6 C7:7")), 0, 1)]
    for index, start in enumerate((0, 0.45, 0.8, 1.4, 1.75)):
        layers += [(glide(0.3, 140, 50, decay=5), start, 0.6), (whoosh(0.9, 5000, 2000, peak=0.02, seed=index), start, 0.25)]
    return mix(*layers)


def variants(stem, clips):
    return {f"{stem}_var_{number:02}": clip for number, clip in enumerate(clips, 1)}


def decisions(name, voice, chime, appear, score, miss):
    """Each builder speaks through an instrument of their own."""
    stem = "ingame/events/snd_decision_event"
    return (variants(f"{stem}_appear_{name}", (jingle(0.11, (voice, tune), ring=0.3) for tune in appear))
            | variants(f"{stem}_score_{name}", (jingle(0.09, (voice, tune), (chime, tune, 70)) for tune in score))
            | variants(f"{stem}_miss_{name}", (jingle(0.17, (voice, tune, 75), ring=0.3) for tune in miss)))


def library_button():
    return together(jingle(0.04, (MARIMBA, "E5"), ring=0.15), (glide(0.04, 500, 800), 0, 0.5))


def clicks():
    """Heard all the time, so the shortest and softest."""
    return {
        "menu/snd_generic_button_click": together(glide(0.07, 420, 780), (jingle(0.04, (MARIMBA, "G5"), ring=0.1), 0, 0.5)),
        "menu/snd_generic_button_close": together(glide(0.09, 660, 330), (jingle(0.04, (MARIMBA, "E5 C5"), ring=0.1), 0, 0.5)),
        "menu/snd_options_check_uncheck_box": jingle(0.05, (WOODBLOCK, "G4 C5"), ring=0.1),
        "menu/snd_button_generic_swipe": whoosh(0.22, 700, 2600),
        "menu/snd_popup_open": together(glide(0.2, 260, 520, 1050, decay=2), (jingle(0.05, (KALIMBA, "C5 G5"), ring=0.2), 0.06, 0.6)),
        "menu/snd_popup_close": together(glide(0.17, 780, 520, 220, decay=2), (whoosh(0.16, 1800, 600), 0, 0.25)),
        "menu/snd_tutorial_highlight_in": together(jingle(0.04, (HARP, "C5 E5 G5 C6 E6:3")), (whoosh(0.3, 800, 3500), 0, 0.2)),
        "menu/snd_tutorial_highlight_out": together(jingle(0.04, (HARP, "C6 G5 E5 C5:3"), ring=0.3), (whoosh(0.25, 3000, 700), 0, 0.2)),
        "ingame/tokens/snd_coin_spawn": together(glide(0.08, 700, 1400), (jingle(0.04, (GLOCKENSPIEL, "G6"), ring=0.15), 0.03, 0.4)),
        "ingame/tokens/snd_gem_spawn": together(glide(0.1, 1050, 2100), (jingle(0.04, (CELESTA, "E6 A6"), ring=0.2), 0.02, 0.8)),
        "ingame/tokens/snd_xp_spawn": glide(0.14, 390, 780, 590, 1050, decay=2),
        "ingame/building/snd_building_select": together(glide(0.12, 200, 390, 520), (jingle(0.05, (PIZZICATO, "C5"), ring=0.15), 0, 0.6)),
    }


def effects():
    return {
        "menu/snd_button_shop": jingle(0.09, (TINKLE, "G6 E6 G6:2"), (MARIMBA, "C5+G5", 70)),
        "shop/snd_shop_buy": together(jingle(0.07, (GLOCKENSPIEL, "- G5 C6+E6+G6:4"), (WOODBLOCK, "C4 G4")),
                                      (whoosh(0.12, 5000, 3500, peak=0.1), 0.05, 0.3)),
        "ingame/tokens/snd_coin_collect": jingle(0.06, (GLOCKENSPIEL, "G5 C6+G6:2"), ring=0.3),
        "ingame/tokens/snd_gem_collect": jingle(0.04, (CELESTA, "E6 A6 C7 E7:3"), (VIBRAPHONE, "A5:5", 60), ring=0.4),
        "ingame/tokens/snd_XP_collect": jingle(0.05, (VIBRAPHONE, "C5 G5 D6:3"), ring=0.3),
        "ingame/paint/snd_building_painting": together(whoosh(0.2, 900, 2400), (whoosh(0.2, 2400, 1000, seed=2), 0.18, 0.9),
                                                       (glide(0.1, 300, 900), 0.36, 0.8),
                                                       (jingle(0.05, (CELESTA, "G5 C6 E6"), ring=0.3), 0.4, 0.6)),
        "ingame/building/snd_building_choose_position": together(glide(0.18, 220, 80, decay=4, brightness=0.5),
                                                                 (jingle(0.05, (MARIMBA, "C4"), ring=0.2), 0, 0.7),
                                                                 (whoosh(0.25, 900, 400, peak=0.1), 0.02, 0.2)),
        "ingame/building/snd_upgrade_levelup_completed": jingle(
            0.11, (TRUMPET, "G4 C5 E5 G5:2 E5 C6+G5+E5:6", 78), (GLOCKENSPIEL, "G5 C6 E6 G6:2 E6 C7:6"), (TUBA, "C3:3 G2:3 C3:6", 70)),
        "ingame/building/snd_building_damaged_fix": jingle(0.11, (AGOGO, "C5 C5 G5"), (CELESTA, "-:4 E6:0.6 G6:0.6 C7:3")),
        "ingame/building/snd_ingame_hurry_build": together(
            jingle(0.035, (XYLOPHONE, "C5 D5 E5 G5 A5 C6 D6 E6 G6 A6 C7:3"), ring=0.3), (whoosh(0.45, 600, 4500, peak=0.75), 0, 0.4)),
        "ingame/building/snd_ingame_select_castle": jingle(0.09, (TRUMPET, "G4 G4:0.7 C5+G4+E4:3.5", 80), (BELLS, "-:1.7 C5:3", 50), ring=0.4),
        "ingame/reboot/snd_anim_reboot_white_fade": together(
            jingle(0.15, (HARP, "C3 G3 C4 E4 G4 C5 F3 C4 F4 A4 C5 F5 G3 D4 G4 B4 D5 G5 C4 G4 C5 E5 G5 C6 E6 G6 C7:4"),
                   (CHOIR, "C4+E4+G4:6 C4+F4+A4:6 D4+G4+B4:6 E4+G4+C5:12", 65), ring=1), (whoosh(5, 300, 5000, peak=0.85), 0, 0.3)),
        "ingame/reboot/snd_anim_reboot_fireworks": fireworks(),
        **variants("ingame/building/snd_building_start_ride", (
            jingle(0.1, (ACCORDION, "C5 E5 G5 C6:3"), (TUBA, "C3:2 G2 C3:2", 70), ring=0.3),
            together(glide(0.45, 520, 780, 1570, decay=0.6, brightness=0), (jingle(0.12, (TINKLE, "C6 C6:2")), 0.42, 1)),
            jingle(0.09, (STEEL_DRUM, "G4 C5 G4 E5 G5+C5:3"), ring=0.4))),
        **variants("ingame/partyballoons/snd_ingame_ballon_tap",
                   (balloon_pop(600, "C6 G6"), balloon_pop(900, "E6 A6 C7"), balloon_pop(1300, "G6 E6"))),
        **variants("ingame/events/snd_minievent_appear", (jingle(0.1, voice, ring=0.3) for voice in (
            (OCARINA, "E5 A5:2"), (PIZZICATO, "C5 - D5 G5:2"), (WHISTLE, "G5:1.5 E5 A5:2"),
            (KALIMBA, "A4 C5 A4 D5:2"), (FLUTE, "D6:0.6 E6:0.6 D6:0.6 G6:2"), (MARIMBA, "G4 G4 E5 D5:2")))),
        **variants("ingame/events/snd_minievent_completed", (
            jingle(0.075, (instrument, tune), (GLOCKENSPIEL, tune, 55)) for instrument, tune in (
                (OCARINA, "C5 E5 G5 C6:3"), (PIZZICATO, "G4 A4 B4 C5:2 C6:2"), (XYLOPHONE, "E5 G5 E5 G5 C6:3"),
                (KALIMBA, "G5 E5 G5:2 C6+E5:3"), (STEEL_DRUM, "C5 C5 F5 A5 G5:3"), (HARP, "C5 D5 E5 G5 A5 C6 E6:3")))),
        **decisions("cherry", CLARINET, MARIMBA, ("G4 C5 - E5:2", "E4 G4 E4 A4:2"),
                    ("C5 E5 G5 E5 C6:4", "G4 G4 C5:2 D5 E5:4"), ("G4 F#4 F4 E4:3", "C5:1.5 G4:3", "E4 G4 Eb4 C4:2.5")),
        **decisions("ginger", FLUTE, CELESTA, ("C6 A5 D6:2.5", "G5:0.6 A5:0.6 G5:0.6 E6:2.5"),
                    ("E5 G5 C6 D6 E6:4", "C6:2 A5 C6 G6:4"), ("E6 D6 C6 A5:3", "A5 Ab5 G5:3", "C6:0.5 B5:0.5 C6 F5 E5:2.5")),
    }
