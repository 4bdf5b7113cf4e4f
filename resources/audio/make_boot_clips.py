#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the start-up clips (mono 16-bit PCM WAV at 11025 Hz) next to this script: the looping loading
# music, the one-time end-of-loading sting and the looping in-game music. Committed; rerun only to change.
import math
import os
import struct
import wave

RATE = 11025
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def note(freq, seconds, volume=0.25, decay=2.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / n
        edge = min(1.0, i / (0.004 * RATE), (n - i) / (0.004 * RATE))
        out.append(volume * edge * math.exp(-decay * t) * math.sin(2 * math.pi * freq * i / RATE))
    return out


def phrase(freqs, seconds, **kw):
    out = []
    for f in freqs:
        out += note(f, seconds / len(freqs), **kw)
    return out


write("loading.wav", phrase([220.00, 277.18, 329.63, 277.18], 2.0))
write("endloading.wav", phrase([523.25, 659.25, 783.99], 0.6, volume=0.35, decay=1.0))
write("ingame.wav", phrase([196.00, 246.94, 293.66, 392.00, 293.66, 246.94], 3.0, volume=0.2))
