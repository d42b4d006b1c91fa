"""The main theme, a fairground two-step in C, and the park's ambience that lies under it."""

import random

from studio import *

# One chord a bar; "F/G" changes halfway. A beat is an eighth note, eight to the bar.
VERSE = ("C C F C  Am D7 G G7  C C7 F Fm  C/Am Dm/G7 C C",
         """G4 C5 E5 G5:2 E5 G5:2 | A5 G5 E5 C5:3 -:2 | A4 C5 F5 A5:2 F5 A5:2 | G5:3 E5 C5:2 -:2 |
            E5 E5 A5:2 G5 E5 C5:2 | D5 F#5 A5:2 C6:2 A5:2 | B5 A5 G5 F#5 G5:2 D5:2 | F5:2 D5 B4 G4:2 -:2 |
            G4 C5 E5 G5:2 E5 G5:2 | Bb5 A5 G5 E5:3 C5:2 | A4 C5 F5 A5:2 C6 A5:2 | Ab5:3 G5 F5:2 -:2 |
            E5 G5 C6:2 A5 E5 C5:2 | D5 F5 A5:2 G5 F5 D5:2 | C5:2 E5 G5 C6:2 -:2 | -:8""")
BRIDGE = ("F G7 Em Am  Dm G7 C C7  F G7 Em A7  Dm D7 G G7",
          """A5:4 C6:3 A5 | B5:3 A5 G5:4 | G5:4 B5:3 G5 | A5:3 G5 E5:4 |
             F5:2 E5 F5 A5:2 F5:2 | D5:2 C#5 D5 G5:3 F5 | E5:2 G5:2 C6:4 | Bb5:4 G5:2 -:2 |
             A5:4 C6:3 A5 | D6:3 C6 B5:4 | B5:2 A5 G5 E5:2 G5:2 | A5:3 G5 E5:2 C#5:2 |
             D5:2 F5:2 A5:3 F5 | F#5:2 A5:2 C6:3 A5 | B5:2 D6:2 B5:2 G5:2 | F5 E5 D5 B4 G4:2 -:2""")
CHORD_TONES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (4, 7, 10)}
SECTION = 16 * 8


def accompany(score, chords, at, strummed, sustained):
    """Oom-pah: the bass on the beat, the chord after it."""
    halves = [half for bar in chords.split() for half in (bar.split("/") * 2)[:2]]
    for index, name in enumerate(halves):
        start = at + 4 * index
        root, tones = pitch(name[0] + "2"), CHORD_TONES[name[1:]]
        voicing = [55 + (root + tone - 55) % 12 for tone in tones]
        repeated = index % 2 and halves[index - 1] == name
        score.note(BASS, 33 + (root + (7 if repeated else 0) - 33) % 12, start, 1.7, 96)
        score.note(DRUMS, KICK, start, 1, 42)
        score.note(DRUMS, RIM if sustained else TAMBOURINE, start + 2, 1, 40)
        for eighth in range(4):
            score.note(DRUMS, SHAKER, start + eighth, 1, 30 + 12 * (eighth % 2))
        for key in voicing:
            score.note(strummed, key, start + 2, 1.2, 62)
        if sustained:
            for eighth, key in enumerate(sorted(voicing) + [min(voicing) + 12]):
                score.note(HARP, key + 12, start + eighth, 2, 46)
                score.note(STRINGS, key, start, 4.3, 40)


def main_theme():
    score = Score(beat=0.225)
    for instrument, pan in ((GUITAR, -0.4), (PIZZICATO, -0.4), (HARP, 0.45), (GLOCKENSPIEL, 0.35), (CLARINET, -0.15)):
        score.channel(instrument, pan)
    arrangement = (
        (VERSE, GUITAR, ((MARIMBA, 100, 0), (MUSIC_BOX, 62, 0))),
        (BRIDGE, GUITAR, ((FLUTE, 78, 0), (VIBRAPHONE, 60, -12))),
        (VERSE, PIZZICATO, ((CLARINET, 74, -12), (XYLOPHONE, 72, 0), (GLOCKENSPIEL, 50, 0))),
    )
    for index, (section, strummed, voices) in enumerate(arrangement):
        chords, tune = section
        at = index * SECTION
        accompany(score, chords, at, strummed, sustained=section is BRIDGE)
        score.note(DRUMS, TRIANGLE, at, 4, 48)
        for instrument, velocity, transpose in voices:
            score.play(instrument, tune, at, velocity, transpose)
        if section is VERSE:
            score.play(CELESTA, "E6 C6 G5 E5 G5 A5 B5 C6", at + SECTION - 8, 70)
    return looped(score.render(ring=3, stereo=True), len(arrangement) * SECTION * score.beat)


def park_ambience():
    """Breeze, birds and a far-off crowd. It has no key and no beat, since it drifts against the theme."""
    seconds, chance, layers = 36, random.Random(7), []

    def somewhere(clip, start, level):
        right = chance.uniform(0.25, 0.75)
        layers.append(([[sample * share for sample in clip[0]] for share in (1 - right, right)], start, level))

    for gust in range(0, seconds, 3):
        somewhere(whoosh(11, chance.uniform(250, 450), chance.uniform(350, 700), peak=0.5, seed=gust), gust, 0.16)
    for _ in range(260):
        voice = chance.uniform(190, 420)
        somewhere(glide(chance.uniform(0.12, 0.3), voice, voice * chance.uniform(0.9, 1.3), voice * 0.85, decay=1,
                        brightness=0.7), chance.uniform(0, seconds), 0.018)
    for song in range(0, seconds, 3):
        start, high, level = song + chance.uniform(0, 2), chance.uniform(2600, 3800), chance.uniform(0.06, 0.16)
        shape = chance.choice(((1, 1.3, 1.1), (1.25, 0.9), (0.9, 1.2, 0.9, 1.2)))
        for chirp in range(chance.randint(2, 5)):
            somewhere(glide(0.08, *(high * bend for bend in shape), decay=1.5, brightness=0), start + 0.13 * chirp, level)
    return looped(mix(*layers), seconds)
