#!/usr/bin/env python3
"""Synthesises every sound of the game and writes it as Ogg Vorbis under content/Sound/.

    tools/audio/synth.py [OUT_DIR]      (default: content/Sound beside this repository's tools/)

Everything is computed here from oscillators, noise and envelopes; no sample comes from
elsewhere. The output is deterministic: the noise is our own generator with a fixed seed per
sound, and oggenc is given a fixed stream serial, so running it twice writes the same bytes.
Each effect is scaled to the same peak (EFFECT_PEAK) and the music to MUSIC_PEAK; the game's
mix gains are chosen from these so that a full pool of voices plus the music stays below
-1 dBFS.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
EFFECT_PEAK = 0.30
MUSIC_PEAK = 0.40
TAU = 2 * math.pi


class Noise:
    """A 32-bit xorshift generator: the same numbers on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(dst, src, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def env(n, attack, decay_rate):
    """Linear attack of `attack` seconds, then exponential decay at `decay_rate` per second."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        out.append(i / a if i < a else math.exp(-(t - attack) * decay_rate))
    return out


def fade_tail(x, seconds=0.01):
    """Ends the sound at zero so that no sound stops with a click."""
    n = min(len(x), int(seconds * RATE))
    for i in range(n):
        x[len(x) - 1 - i] *= i / n
    return x


def tone(freq, seconds, attack=0.005, decay=6.0, harmonics=((1, 1.0),), glide=0.0, vibrato=0.0):
    """A note of additive partials; `glide` moves the pitch by that factor over the note."""
    n = int(seconds * RATE)
    e = env(n, attack, decay)
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / seconds) * (1 + vibrato * math.sin(TAU * 5.5 * t))
        v = 0.0
        for k, (mult, amp) in enumerate(harmonics):
            phase[k] += TAU * f * mult / RATE
            v += amp * math.sin(phase[k])
        out.append(v * e[i])
    return fade_tail(out)


def noise(seconds, seed, attack=0.002, decay=20.0, lowpass=0.5, bandpass=None):
    """Filtered noise: a one-pole low-pass (0..1, higher is brighter), or a resonant band-pass
    at `bandpass` = (centre Hz, q)."""
    n = int(seconds * RATE)
    gen = Noise(seed)
    e = env(n, attack, decay)
    out = []
    y = 0.0
    if bandpass:
        fc, q = bandpass
        w = TAU * fc / RATE
        alpha = math.sin(w) / (2 * q)
        b0, a0, a1, a2 = alpha, 1 + alpha, -2 * math.cos(w), 1 - alpha
        x1 = x2 = y1 = y2 = 0.0
        for i in range(n):
            x = gen.next()
            y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y * e[i])
    else:
        for i in range(n):
            y += lowpass * (gen.next() - y)
            out.append(y * e[i])
    return fade_tail(out)


def chord(freqs, seconds, **kw):
    out = []
    for f in freqs:
        mix(out, tone(f, seconds, **kw), 0, 1 / len(freqs))
    return out


def notes(seq, **kw):
    """(start seconds, frequency, length) triples mixed into one sound."""
    out = []
    for at, f, length in seq:
        mix(out, tone(f, length, **kw), at)
    return out


def normalise(x, peak):
    top = max(abs(v) for v in x) or 1.0
    return [v * peak / top for v in x]


BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
WARM = ((1, 1.0), (2, 0.3), (3, 0.12))
BRASS = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2), (5, 0.1))

C5, D5, E5, F5, G5, A5, B5, C6 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77, 1046.5


def effects():
    s = {}
    s["ui_tap"] = tone(1400, 0.06, attack=0.001, decay=60, harmonics=((1, 1.0), (2, 0.2)))
    s["ui_open"] = tone(500, 0.18, decay=12, glide=0.8, harmonics=WARM)
    s["ui_close"] = tone(800, 0.15, decay=14, glide=-0.45, harmonics=WARM)
    s["claim"] = notes([(0, E5, 0.25), (0.09, B5, 0.3)], decay=9, harmonics=BELL)
    s["chop"] = mix(noise(0.16, 11, decay=30, bandpass=(380, 2.5)), tone(140, 0.12, decay=35), 0, 0.6)
    s["pick"] = mix(noise(0.05, 12, decay=80, lowpass=0.9), tone(2300, 0.18, decay=25, harmonics=BELL), 0, 0.7)
    s["dig"] = noise(0.22, 13, attack=0.02, decay=14, bandpass=(900, 0.8))
    s["fish"] = mix(tone(300, 0.22, decay=14, glide=1.6), noise(0.25, 14, decay=10, bandpass=(2500, 1.5)), 0.02, 0.4)
    s["fruit"] = tone(620, 0.12, attack=0.002, decay=30, glide=0.5, harmonics=WARM)
    s["farm"] = noise(0.24, 15, attack=0.04, decay=12, bandpass=(3200, 1.2))
    s["deliver"] = mix(tone(110, 0.16, decay=25, glide=-0.3), noise(0.08, 16, decay=50, lowpass=0.3), 0, 0.8)
    s["hammer"] = mix(tone(1700, 0.14, decay=30, harmonics=BELL), noise(0.03, 17, decay=120, lowpass=0.8), 0, 0.8)
    s["forge"] = mix(tone(1250, 0.35, decay=10, harmonics=BELL), noise(0.03, 18, decay=120, lowpass=0.8), 0, 0.6)
    s["icon"] = tone(2000, 0.07, attack=0.001, decay=50, harmonics=BELL)
    s["rescue"] = notes([(0, G5, 0.3), (0.08, C6, 0.3), (0.16, E5 * 2, 0.4)], decay=8, harmonics=BELL)
    s["fill_dig"] = mix(noise(0.8, 19, attack=0.1, decay=3.5, lowpass=0.08), tone(70, 0.8, attack=0.1, decay=4), 0, 0.5)
    s["offer_show"] = notes([(0, A5, 0.2), (0.07, E5 * 2, 0.25)], decay=12, harmonics=BELL)
    s["offer_reward"] = notes([(0.0, C6, 0.15), (0.08, E5 * 2, 0.15), (0.16, G5 * 2, 0.3)], decay=10, harmonics=BELL)
    s["complete"] = notes([(0, C5, 0.3), (0.15, E5, 0.3), (0.3, G5, 0.3), (0.45, C6, 0.7)],
                          attack=0.01, decay=4, harmonics=BRASS)
    s["level_up"] = notes([(0.08 * i, f, 0.35) for i, f in enumerate((C5, E5, G5, C6, E5 * 2))],
                          decay=6, harmonics=BELL)
    s["area_rise"] = mix(noise(1.4, 20, attack=0.5, decay=2.5, lowpass=0.05),
                         chord((C5 / 2, G5 / 2, E5), 1.4, attack=0.4, decay=2.2, harmonics=WARM), 0, 0.8)
    s["boat_stage"] = mix(tone(196, 0.9, attack=0.05, decay=2.5, harmonics=BRASS, vibrato=0.01),
                          tone(294, 0.8, attack=0.05, decay=2.8, harmonics=BRASS), 0.1, 0.7)
    return {k: normalise(fade_tail(v), EFFECT_PEAK) for k, v in s.items()}


def music_loop():
    """A calm 16-second loop: a soft pad on four chords under a sparse bell melody. It is drawn
    twice over and the second pass kept, so the tails of the last bar ring into the first and
    the seam is as smooth as any bar line."""
    bar = 4.0
    chords = [(C5 / 4, G5 / 4, E5 / 2), (A5 / 4, E5 / 2, C5 / 2), (F5 / 4, C5 / 2, A5 / 2), (G5 / 4, D5 / 2, B5 / 2)]
    melody = [(0, E5), (1, G5), (2.5, A5), (4, C5), (5, E5), (6.5, G5), (8, A5), (9, F5),
              (10.5, C5), (12, D5), (13, B5 / 2), (14.5, G5)]
    length = bar * len(chords)
    out = silence(2 * length)
    for rep in range(2):
        base = rep * length
        for i, c in enumerate(chords):
            mix(out, chord(c, bar + 1.5, attack=0.8, decay=0.6, harmonics=WARM), base + i * bar, 0.55)
        for at, f in melody:
            mix(out, tone(f, 2.5, attack=0.01, decay=2.0, harmonics=BELL), base + at, 0.25)
    n = int(length * RATE)
    loop = out[n:2 * n]
    # What rings past the second pass's end belongs to its start: fold it back in.
    for i, v in enumerate(out[2 * n:]):
        loop[i] += v
    return normalise(loop, MUSIC_PEAK)


def music_end():
    """A short theme for the end screen: a rising cadence that settles on the tonic."""
    seq = [(0, C5, 0.6), (0.4, E5, 0.6), (0.8, G5, 0.6), (1.2, C6, 1.0),
           (2.0, A5, 0.6), (2.4, B5, 0.6), (2.8, C6, 2.4)]
    out = notes(seq, attack=0.01, decay=1.6, harmonics=BELL)
    mix(out, chord((C5 / 2, G5 / 2, E5), 5.2, attack=0.6, decay=0.5, harmonics=WARM), 0, 0.6)
    return normalise(fade_tail(out, 0.3), MUSIC_PEAK)


def write_ogg(path, samples, serial, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))
        subprocess.run(["oggenc", "--quiet", "--serial", str(serial), "--quality", str(quality),
                        "--discard-comments", "-o", path, wav_path], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "Sound")
    os.makedirs(out_dir, exist_ok=True)
    sounds = dict(effects())
    sounds["music_loop"] = music_loop()
    sounds["music_end"] = music_end()
    for serial, (name, samples) in enumerate(sorted(sounds.items()), start=1):
        quality = 0 if name.startswith("music") else 2
        write_ogg(os.path.join(out_dir, name + ".ogg"), samples, serial, quality)
        print(f"{name}.ogg  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
