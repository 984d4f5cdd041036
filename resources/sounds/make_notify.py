#!/usr/bin/env python3
"""Writes notify.wav, the alert chime: two soft bell tones a fifth apart (A5, then E6).

Run from anywhere: python3 resources/sounds/make_notify.py. The WAV is committed; the build
does not run this. 22050 Hz, mono, 16-bit PCM, about 0.75 s (about 33 KB).
"""
import math
import os
import struct
import wave

RATE = 22050
LENGTH = 0.75  # seconds
NOTES = [(0.00, 880.00, 0.55), (0.16, 1318.51, 0.45)]  # start (s), frequency (Hz), loudness


def bell(t, frequency):
    # A sine with a quiet octave and a slow decay; the 6 ms attack avoids a click.
    attack = min(1.0, t / 0.006)
    decay = math.exp(-t * 5.5)
    tone = math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(4 * math.pi * frequency * t) * math.exp(-t * 9)
    return attack * decay * tone / 1.25


def main():
    count = int(RATE * LENGTH)
    frames = bytearray()
    for n in range(count):
        t = n / RATE
        value = sum(level * bell(t - start, f) for start, f, level in NOTES if t >= start)
        # Fade the last 40 ms to silence so the sound ends without a click.
        value *= min(1.0, (LENGTH - t) / 0.04)
        frames += struct.pack("<h", int(max(-1.0, min(1.0, value)) * 32000))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notify.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
