#!/usr/bin/env python3
"""Writes a raw 16-bit stereo file into a FIFO (a pipe source) at a pace
of its own, as a card whose crystal runs ppm parts per million fast would
deliver it: rate * (1 + ppm / 1e6) frames a second against
CLOCK_MONOTONIC, 10 ms at a time.

    pacedWriter.py FIFO RAW-FILE RATE PPM
"""
import os
import sys
import time

frameBytes = 4


def main():
    fifo, raw, rate, ppm = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    framesPerSecond = rate * (1 + ppm * 1e-6)
    with open(raw, "rb") as source:
        sound = source.read()
    total = len(sound) // frameBytes
    out = os.open(fifo, os.O_WRONLY)
    start = time.clock_gettime(time.CLOCK_MONOTONIC)
    written = 0
    tick = 0
    while written < total:
        tick += 1
        wait = start + tick * 0.01 - time.clock_gettime(time.CLOCK_MONOTONIC)
        if wait > 0:
            time.sleep(wait)
        # Everything the card has heard by now.
        elapsed = time.clock_gettime(time.CLOCK_MONOTONIC) - start
        due = min(total, int(elapsed * framesPerSecond))
        if due > written:
            os.write(out, sound[written * frameBytes:due * frameBytes])
            written = due
    os.close(out)


if __name__ == "__main__":
    main()
