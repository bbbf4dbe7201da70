#!/usr/bin/env python3
"""Judges echoBench.sh's takes: levels of the microphone's channel in the
stretches where the far side, the near side or both speak, against the
played sounds, each take placed on the players' time line by its own
sound (10 ms envelopes, cross-correlated)."""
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
    if n < 2:
        return 0.0
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    ab = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    aa = sum((x - ma) ** 2 for x in a)
    bb = sum((y - mb) ** 2 for y in b)
    return ab / math.sqrt(aa * bb) if aa and bb else 0.0


def offset(heard, played):
    """Where, in 10 ms steps, the played envelope begins in the heard one."""
    best, at = -2.0, 0
    for lag in range(0, 400):
        c = correlation(heard[lag:lag + len(played)], played)
        if c > best:
            best, at = c, lag
    return at


def level(samples, start, from_s, to_s):
    part = samples[start + int(from_s * RATE):start + int(to_s * RATE)]
    mean = sum(s * s for s in part) / max(len(part), 1)
    return 10 * math.log10(max(mean, 1e-3) / 32768.0 ** 2)


def main():
    work, far_path, near_path = sys.argv[1:4]
    far = envelope(channels(far_path)[0])
    near = envelope(channels(near_path)[0])
    takes = {}
    for name in ("echoOff", "echoOn", "nearAlone", "noiseOff", "noiseOn", "bothOn"):
        left, right = channels("%s/%s.wav" % (work, name))
        by_far = name in ("echoOff", "echoOn", "bothOn")
        steps = offset(envelope(right) if by_far else envelope(left), far if by_far else near)
        takes[name] = (left, steps * STEP)
        print("%-9s placed at %.2f s" % (name, steps / 100))

    def at(name, a, b):
        left, start = takes[name]
        return level(left, start, a, b)

    def env(name, a, b):
        left, start = takes[name]
        return envelope(left[start + int(a * RATE):start + int(b * RATE)])

    print("far alone, 3-7 s:   off %.1f dBFS, on %.1f dBFS: %.1f dB less; both on %.1f dBFS: %.1f dB less"
          % (at("echoOff", 3, 7), at("echoOn", 3, 7), at("echoOff", 3, 7) - at("echoOn", 3, 7),
             at("bothOn", 3, 7), at("echoOff", 3, 7) - at("bothOn", 3, 7)))
    print("near alone, 8.5-11 s: off %.1f dBFS, on %.1f dBFS: %+.1f dB"
          % (at("echoOff", 8.5, 11), at("echoOn", 8.5, 11), at("echoOn", 8.5, 11) - at("echoOff", 8.5, 11)))
    print("both, 11-14 s: envelope against the near side alone: off %.2f, on %.2f, both on %.2f"
          % (correlation(env("echoOff", 11, 14), env("nearAlone", 11, 14)),
             correlation(env("echoOn", 11, 14), env("nearAlone", 11, 14)),
             correlation(env("bothOn", 11, 14), env("nearAlone", 11, 14))))
    print("noise in the pause, 3-7.5 s: off %.1f dBFS, on %.1f dBFS: %.1f dB less"
          % (at("noiseOff", 3, 7.5), at("noiseOn", 3, 7.5), at("noiseOff", 3, 7.5) - at("noiseOn", 3, 7.5)))
    print("speech over the noise, 8.5-14 s: off %.1f dBFS, on %.1f dBFS: %+.1f dB"
          % (at("noiseOff", 8.5, 14), at("noiseOn", 8.5, 14), at("noiseOn", 8.5, 14) - at("noiseOff", 8.5, 14)))


main()
