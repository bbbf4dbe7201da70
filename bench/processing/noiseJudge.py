#!/usr/bin/env python3
"""Judges noiseBench.sh's takes: the level of each channel in the pause
before the speech and over the speech, off against on, each take placed on
the player's time line by its own sound (10 ms envelopes, cross-correlated
with the speech played)."""
import math
import struct
import sys
import wave

RATE = 44100
STEP = RATE // 100


def channels(path):
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
        count = w.getnchannels()
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return [samples[c::count] for c in range(count)]


def envelope(samples):
    return [math.sqrt(sum(s * s for s in samples[i:i + STEP]) / STEP) for i in range(0, len(samples) - STEP, STEP)]


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    ab = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    aa = sum((x - ma) ** 2 for x in a)
    bb = sum((y - mb) ** 2 for y in b)
    return ab / math.sqrt(aa * bb) if aa and bb else 0.0


def offset(heard, played):
    best, at = -2.0, 0
    for lag in range(0, 300):
        c = correlation(heard[lag:lag + len(played)], played)
        if c > best:
            best, at = c, lag
    return at


def level(samples, start, from_s, to_s):
    part = samples[start + int(from_s * RATE):start + int(to_s * RATE)]
    mean = sum(s * s for s in part) / max(len(part), 1)
    return 10 * math.log10(max(mean, 1e-3) / 32768.0 ** 2)


def main():
    work, near_path = sys.argv[1:3]
    near = envelope(channels(near_path)[0])
    takes = {}
    for name in ("noiseOff", "noiseOn"):
        sides = channels("%s/%s.wav" % (work, name))
        steps = offset(envelope(sides[0]), near)
        takes[name] = (sides, steps * STEP)
        print("%-8s placed at %.2f s, %d frames" % (name, steps / 100, len(sides[0])))
    for c in range(len(takes["noiseOff"][0])):
        def at(name, a, b):
            sides, start = takes[name]
            return level(sides[c], start, a, b)
        print("channel %d: noise in the pause, 3-7.5 s: off %.1f dBFS, on %.1f dBFS: %.1f dB less"
              % (c, at("noiseOff", 3, 7.5), at("noiseOn", 3, 7.5), at("noiseOff", 3, 7.5) - at("noiseOn", 3, 7.5)))
        print("channel %d: speech over the noise, 8.5-14 s: off %.1f dBFS, on %.1f dBFS: %+.1f dB"
              % (c, at("noiseOff", 8.5, 14), at("noiseOn", 8.5, 14), at("noiseOn", 8.5, 14) - at("noiseOff", 8.5, 14)))


main()
