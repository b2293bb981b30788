#!/usr/bin/env python3
"""Synthesises the app's music and sound effects into assets/audio/.

Everything is made here from sine waves and a little noise, from fixed seeds, so every run
gives the same sound (only the OGG stream serial differs). Music is mixed into a ring buffer
the length of the tune, so note tails and echoes wrap around to the start and the clip loops
without a seam. Each clip is written as 16-bit WAV and converted to OGG Vorbis with sox.

    tools/audio-gen/make_audio.py [--out DIR] [--wav]

--wav keeps the WAV files instead of converting them (no sox needed).
"""

import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi

# Semitone offsets of the major pentatonic scale: no half steps, so nothing clashes.
PENTATONIC = [0, 2, 4, 7, 9]


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Ring:
    """A mono buffer that wraps: writing past its end continues at its start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = array.array("d", bytes(8 * self.n))

    def add(self, start_seconds, samples, gain=1.0):
        n = self.n
        buf = self.buf
        i = int(round(start_seconds * RATE)) % n
        for s in samples:
            buf[i] += s * gain
            i += 1
            if i == n:
                i = 0

    def echo(self, delay_seconds, feedback):
        # Two turns round the ring, so the echo of the end also sounds at the start.
        d = int(delay_seconds * RATE)
        dry = array.array("d", self.buf)
        wet = self.buf
        n = self.n
        for _ in range(2):
            for i in range(n):
                wet[i] = dry[i] + feedback * wet[(i - d) % n]


_cache = {}


def tone(freq, seconds, partials, attack, decay, vibrato=0.0):
    """A note: sum of (harmonic, level) partials under an attack and exponential decay."""
    key = (round(freq, 3), seconds, tuple(partials), attack, decay, vibrato)
    if key in _cache:
        return _cache[key]
    n = int(seconds * RATE)
    out = array.array("d", bytes(8 * n))
    release = min(0.05, seconds / 4)
    for h, level in partials:
        f = freq * h
        if f >= RATE / 2:
            continue
        w = TAU * f / RATE
        # Higher partials fade faster, as a struck string or bar does.
        k = 1.0 / (decay / h ** 0.5) / RATE
        for i in range(n):
            phase = w * i
            if vibrato:
                phase += vibrato * math.sin(TAU * 5.0 * i / RATE)
            out[i] += level * math.sin(phase) * math.exp(-k * i)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    _cache[key] = out
    return out


# Instruments: (partials, attack, decay)
BELL = ([(1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06)], 0.004, 0.9)
PIANO = ([(1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1), (5, 0.05)], 0.006, 0.7)
PAD = ([(1, 1.0), (2, 0.25), (3, 0.08)], 0.45, 3.0)
BASS = ([(1, 1.0), (2, 0.3)], 0.02, 1.2)
FLUTE = ([(1, 1.0), (2, 0.12), (3, 0.04)], 0.06, 2.5)


def play(ring, at, note, length, instrument, gain, vibrato=0.0):
    partials, attack, decay = instrument
    ring.add(at, tone(midi_hz(note), length, partials, attack, decay, vibrato), gain)


def chord_notes(root, quality):
    third = 3 if quality == "m" else 4
    return [root, root + third, root + 7]


def make_tune(seed, key, bpm, progression, lead, style):
    """progression: list of (semitones above key, "M" or "m"), one chord a bar, 4/4."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bars = len(progression)
    ring = Ring(bars * 4 * beat)
    scale = [key + 12 * o + s for o in range(-1, 3) for s in PENTATONIC]

    for bar, (degree, quality) in enumerate(progression):
        t0 = bar * 4 * beat
        root = key + degree
        triad = chord_notes(root, quality)
        # Sustained pad under everything.
        for note in triad:
            play(ring, t0, note, 4 * beat + 0.6, PAD, 0.10)
        # Bass on beats one and three.
        play(ring, t0, root - 12, 2 * beat, BASS, 0.30)
        play(ring, t0 + 2 * beat, root - 12 + (7 if bar % 2 else 0), 2 * beat, BASS, 0.25)
        # Broken chord in eighths.
        pattern = [0, 1, 2, 1] if style == "waltzy" else [0, 2, 1, 2]
        for step in range(8):
            note = triad[pattern[step % 4]] + 12
            if step == 7 and rng.random() < 0.5:
                note += 12
            play(ring, t0 + step * beat / 2, note, beat * 1.6, PIANO, 0.09)

        # Melody: chord tones on strong beats, scale steps between them.
        t = 0.0
        prev = min(scale, key=lambda s: abs(s - (triad[rng.randrange(3)] + 24)))
        while t < 4.0 - 1e-6:
            length = rng.choice([0.5, 1.0, 1.0, 1.5, 2.0])
            length = min(length, 4.0 - t)
            if t in (0.0, 2.0):
                targets = [n + 24 for n in triad] + [n + 12 for n in triad]
                note = min(targets, key=lambda s: abs(s - prev) + rng.random() * 3)
            else:
                i = scale.index(min(scale, key=lambda s: abs(s - prev)))
                i = max(0, min(len(scale) - 1, i + rng.choice([-2, -1, -1, 1, 1, 2])))
                note = scale[i]
            # Leave breathing room: a rest now and then, and always at the end of the phrase.
            if not (rng.random() < 0.15 or (bar % 4 == 3 and t >= 2.0)):
                play(ring, t0 + t * beat, note, length * beat + 0.3, lead, 0.16,
                     vibrato=0.004 if lead is FLUTE else 0.0)
            prev = note
            t += length

    ring.echo(beat * 0.75, 0.28)
    return ring.buf


def make_click():
    rng = random.Random(11)
    n = int(0.06 * RATE)
    out = array.array("d", bytes(8 * n))
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 90.0)
        out[i] = env * (0.8 * math.sin(TAU * 1650 * t) + 0.3 * math.sin(TAU * 3300 * t))
        out[i] += (rng.random() * 2 - 1) * 0.25 * math.exp(-t * 400.0)
    return out


def make_fill():
    n = int(0.38 * RATE)
    out = array.array("d", bytes(8 * n))
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 420.0 + 520.0 * (1 - math.exp(-t * 18.0))  # a soft upward "bloop"
        phase += TAU * f / RATE
        env = min(1.0, t / 0.008) * math.exp(-t * 9.0)
        out[i] = env * (math.sin(phase) + 0.25 * math.sin(2 * phase))
    return out


def make_success():
    ring_seconds = 2.2
    out = array.array("d", bytes(8 * int(ring_seconds * RATE)))
    notes = [72, 76, 79, 84]  # C E G C, rising
    for k, note in enumerate(notes):
        start = int(k * 0.11 * RATE)
        length = ring_seconds - k * 0.11 - 0.01
        partials, attack, decay = BELL
        samples = tone(midi_hz(note), length, partials, attack, decay)
        for i, s in enumerate(samples):
            out[start + i] += s * (0.5 if k < 3 else 0.6)
    return out


def make_error():
    n = int(0.5 * RATE)
    out = array.array("d", bytes(8 * n))
    for k, (f, start) in enumerate([(330.0, 0.0), (247.0, 0.17)]):
        s0 = int(start * RATE)
        for i in range(n - s0):
            t = i / RATE
            env = min(1.0, t / 0.01) * math.exp(-t * 11.0)
            # A few odd harmonics: a soft, hollow buzz rather than a harsh square.
            v = sum(math.sin(TAU * f * h * t) / h for h in (1, 3, 5))
            out[s0 + i] += env * v * 0.6
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    g = peak / top
    return array.array("d", (s * g for s in samples))


def write_wav(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


def to_ogg(wav_path, ogg_path, quality):
    tmp = ogg_path + ".tmp.ogg"
    subprocess.run(["sox", wav_path, "-C", str(quality), tmp], check=True)
    os.replace(tmp, ogg_path)


# I IV vi V style progressions, written as (degree, quality) per bar.
PROG_A = [(0, "M"), (5, "M"), (9, "m"), (7, "M"), (0, "M"), (5, "M"), (7, "M"), (0, "M")]
PROG_B = [(0, "M"), (9, "m"), (5, "M"), (7, "M"), (4, "m"), (9, "m"), (2, "m"), (7, "M")]
PROG_C = [(0, "M"), (4, "m"), (5, "M"), (0, "M"), (9, "m"), (5, "M"), (2, "m"), (7, "M")]
PROG_D = [(0, "M"), (7, "M"), (9, "m"), (5, "M"), (0, "M"), (2, "m"), (5, "M"), (7, "M")]

CLIPS = {
    # name: (maker, peak, vorbis quality)
    "menu_1": (lambda: make_tune(101, 60, 66, PROG_A, BELL, "flowing"), 0.55, 2),
    "menu_2": (lambda: make_tune(202, 62, 64, PROG_B, FLUTE, "waltzy"), 0.55, 2),
    "coloring_1": (lambda: make_tune(303, 57, 60, PROG_C, PIANO, "flowing"), 0.5, 2),
    "coloring_2": (lambda: make_tune(404, 65, 62, PROG_D, BELL, "waltzy"), 0.5, 2),
    "click": (make_click, 0.6, 4),
    "fill": (make_fill, 0.6, 4),
    "success": (make_success, 0.7, 4),
    "error": (make_error, 0.6, 4),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    parser.add_argument("--wav", action="store_true", help="write WAV files, skip the OGG step")
    parser.add_argument("names", nargs="*", help="only these clips")
    args = parser.parse_args()

    if not args.wav and shutil.which("sox") is None:
        sys.exit("make_audio: sox is needed for OGG output (apt-get install sox libsox-fmt-all), or pass --wav")
    unknown = [n for n in args.names if n not in CLIPS]
    if unknown:
        sys.exit("make_audio: no clip named " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory() as tmp:
        for name in args.names or CLIPS:
            maker, peak, quality = CLIPS[name]
            samples = normalise(maker(), peak)
            if args.wav:
                write_wav(os.path.join(args.out, name + ".wav"), samples)
            else:
                wav = os.path.join(tmp, name + ".wav")
                write_wav(wav, samples)
                to_ogg(wav, os.path.join(args.out, name + ".ogg"), quality)
            print("%-11s %6.2f s" % (name, len(samples) / RATE))


if __name__ == "__main__":
    main()
