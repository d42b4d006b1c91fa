#!/usr/bin/env python3
"""Makes every sound anew, beside this file. They are committed, so the build needs none of the tools."""

from pathlib import Path

import effects
import music
from studio import save, trimmed

HERE = Path(__file__).resolve().parent
GAME = HERE / "assets/Sounds"
CLICK_DB, EFFECT_DB, THEME_DB, AMBIENCE_DB = -21, -18, -24, -37


def main():
    save(trimmed(effects.library_button(), 0.5), HERE / "qzkivolibrary/QZAssets/Sounds/snd_generic_button.ogg", CLICK_DB, 0.1)
    for clips, loudness, longest in ((effects.clicks(), CLICK_DB, 0.6), (effects.effects(), EFFECT_DB, 5.5)):
        for name, clip in clips.items():
            save(trimmed(clip, longest), GAME / f"{name}.ogg", loudness, window=0.1)
    save(music.main_theme(), GAME / "music/mus_taffyton_main_theme.ogg", THEME_DB, window=5)
    save(music.park_ambience(), GAME / "music/bg_ingame_small_park_loop.ogg", AMBIENCE_DB, window=5)


if __name__ == "__main__":
    main()
