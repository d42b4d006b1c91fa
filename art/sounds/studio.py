"""Turns scores and noises into Ogg files. Needs fluidsynth, sox and Debian's fluidr3mono-gm-soundfont.

A clip is a list of channels, each a list of samples from -1 to 1.
"""

import array
import itertools
import math
import random
import re
import struct
import subprocess
import tempfile
from pathlib import Path

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3"

# General MIDI programs, counted from 0.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, XYLOPHONE, BELLS = 8, 9, 10, 11, 12, 13, 14
ACCORDION, GUITAR, BASS, PIZZICATO, HARP, STRINGS, CHOIR = 21, 24, 32, 45, 46, 49, 52
TRUMPET, TUBA, MUTED_TRUMPET, BASSOON, CLARINET, FLUTE, WHISTLE, OCARINA = 56, 58, 59, 70, 71, 73, 78, 79
KALIMBA, TINKLE, AGOGO, STEEL_DRUM, WOODBLOCK = 108, 112, 113, 114, 115
DRUMS = None
KICK, RIM, TAMBOURINE, SHAKER, TRIANGLE = 36, 37, 54, 70, 81


def pitch(name):
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", name).groups()
    return "C.D.EF.G.A.B".index(letter) + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) + 1)


class Score:
    """Notes for the soundfont, placed in beats of `beat` seconds."""

    def __init__(self, beat):
        self.beat = beat
        self.events = []  # (milliseconds, MIDI message)
        self.channels = {DRUMS: 9}

    def channel(self, instrument, pan=0):
        if instrument not in self.channels:
            channel = next(c for c in range(16) if c not in self.channels.values())
            self.channels[instrument] = channel
            self.events += [(0, [0xC0 | channel, instrument]), (0, [0xB0 | channel, 10, round(64 + 63 * pan)])]
        return self.channels[instrument]

    def note(self, instrument, key, at, beats, velocity):
        channel = self.channel(instrument)
        start = round(at * self.beat * 1000)
        self.events += [(start, [0x90 | channel, key, velocity]),
                        (start + round(beats * self.beat * 920), [0x80 | channel, key, 0])]

    def play(self, instrument, tune, at=0, velocity=90, transpose=0):
        """Plays words such as "C5", "C5+E5:2" (a chord, two beats) and "-" (a rest); "|" is ignored."""
        for word in tune.replace("|", " ").split():
            names, _, length = word.partition(":")
            beats = float(length or 1)
            for name in names.split("+") if names != "-" else ():
                self.note(instrument, pitch(name) + transpose, at, beats, velocity)
            at += beats
        return self

    def render(self, ring, stereo=False):
        """The clip, which goes on for `ring` seconds after the last note."""
        events = sorted(self.events, key=lambda event: event[0])
        events.append((events[-1][0] + round(ring * 1000), [0xFF, 0x2F, 0]))
        track, now = bytearray(), 0
        for time, message in events:
            delta, now = time - now, time
            track += bytes([delta >> 14 | 0x80, delta >> 7 & 0x7F | 0x80, delta & 0x7F, *message])
        with tempfile.TemporaryDirectory() as folder:
            midi, raw = Path(folder, "score.mid"), Path(folder, "score.raw")
            # 500 ticks to the default half-second beat make a tick a millisecond.
            midi.write_bytes(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 500) + b"MTrk" + struct.pack(">I", len(track)) + track)
            subprocess.run(["fluidsynth", "-niq", "-C0", "-r", str(RATE), "-o", "synth.dynamic-sample-loading=1",
                            "-T", "raw", "-O", "float", "-F", raw, SOUNDFONT, midi], check=True)
            samples = array.array("f", raw.read_bytes())[:2 * RATE * now // 1000]
        left, right = samples[0::2].tolist(), samples[1::2].tolist()
        return [left, right] if stereo else [[(a + b) / 2 for a, b in zip(left, right)]]


def glide(seconds, *hertz, decay=3, brightness=0.15):
    """A round tone that slides through the given pitches while it dies away."""
    count, phase, samples = round(seconds * RATE), 0, []
    for i in range(count):
        step, part = divmod(i / count * (len(hertz) - 1), 1)
        low, high = hertz[int(step):int(step) + 2]
        phase += math.tau * low * (high / low) ** part / RATE
        level = min(1, i / 120) * math.exp(-decay * i / count) * min(1, (count - i) / 400)
        samples.append(level * (math.sin(phase) + brightness * math.sin(2 * phase)))
    return [samples]


def whoosh(seconds, start, end, peak=0.4, seed=1):
    """Noise through a band that sweeps from `start` to `end` hertz, loudest `peak` of the way through."""
    chance, count, low, band, samples = random.Random(seed), round(seconds * RATE), 0, 0, []
    for i in range(count):
        t = i / count
        tuning = 2 * math.sin(math.pi * start * (end / start) ** t / RATE)
        low += tuning * band
        band += tuning * (chance.uniform(-1, 1) - low - 0.6 * band)
        samples.append(band * (t / peak if t < peak else (1 - t) / (1 - peak)) ** 2)
    return [samples]


def mix(*layers):
    """Adds up (clip, start in seconds, peak level) layers. A mono layer goes into every channel."""
    length = max(len(clip[0]) + round(start * RATE) for clip, start, _ in layers)
    mixed = [[0.0] * length for _ in range(max(len(clip) for clip, _, _ in layers))]
    for clip, start, level in layers:
        gain = level / peak_of(clip)
        for target, source in zip(mixed, itertools.cycle(clip)):
            for i, sample in enumerate(source, round(start * RATE)):
                target[i] += gain * sample
    return mixed


def looped(clip, seconds):
    """Lays what rings on past `seconds` over the beginning, so that the end runs into the start."""
    length = round(seconds * RATE)
    return [[a + b for a, b in itertools.zip_longest(channel[:length], channel[length:], fillvalue=0)] for channel in clip]


def trimmed(clip, longest):
    """Without silence at either end, and faded out by `longest` seconds."""
    (samples,), floor = clip, peak_of(clip) / 150
    heard = [i for i, sample in enumerate(samples) if abs(sample) > floor]
    samples = samples[max(0, heard[0] - 40):heard[-1]][:round(longest * RATE)]
    fade = len(samples) / 4
    return [[sample * min(1, i / 40, (len(samples) - i) / fade) for i, sample in enumerate(samples)]]


def peak_of(clip):
    return max(max(map(abs, channel)) for channel in clip)


def save(clip, file, loudness, window):
    """Writes the clip so that its loudest `window` seconds lie at `loudness` dB, with its peaks under -3 dB."""
    size = min(round(window * RATE), len(clip[0]))
    energy = [0, *itertools.accumulate(sample * sample for sample in clip[0])]
    loudest = math.sqrt(max(energy[i + size] - energy[i] for i in range(0, len(energy) - size, 64)) / size)
    gain = min(10 ** (loudness / 20) / loudest, 10 ** (-3 / 20) / peak_of(clip))
    samples = array.array("f", (gain * sample for frame in zip(*clip) for sample in frame))
    file.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["sox", "-R", "-t", "f32", "-r", str(RATE), "-c", str(len(clip)), "-", "-C", "3", "--comment", "", file],
                   input=samples.tobytes(), check=True)
