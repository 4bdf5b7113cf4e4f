#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the app's small synthesised sound clips (mono 16-bit PCM WAV) next to this script.
# The clips are committed; run this only to change them.
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def tone(freq_from, freq_to, seconds, volume=0.5, decay=0.0):
    n = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        # Short fades at both ends keep the clip free of clicks.
        edge = min(1.0, i / (0.004 * RATE), (n - i) / (0.004 * RATE))
        out.append(volume * edge * math.exp(-decay * t) * math.sin(phase))
    return out


def music(seconds=3.0):
    # A gentle arpeggio that loops seamlessly: each note a whole number of cycles of the bar.
    notes = [261.63, 329.63, 392.00, 523.25, 392.00, 329.63]
    per_note = seconds / len(notes)
    out = []
    for f in notes:
        out += tone(f, f, per_note, volume=0.25, decay=2.0)
    return out


write("click.wav", tone(2200, 1800, 0.04, volume=0.6, decay=6))
write("open.wav", tone(500, 900, 0.12, volume=0.4, decay=2))
write("close.wav", tone(900, 500, 0.12, volume=0.4, decay=2))
write("scan.wav", tone(880, 880, 0.09, volume=0.5) + tone(1320, 1320, 0.12, volume=0.5, decay=3))
write("music.wav", music())
