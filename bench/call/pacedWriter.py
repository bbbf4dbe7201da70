#!/usr/bin/env python3
"""Writes a raw 16-bit stereo file into a FIFO at a pace of its own:
rate * (1 + ppm / 1e6) frames a second against CLOCK_MONOTONIC, 10 ms at a
time, as a sound card whose crystal is that far off would deliver it.

    pacedWriter.py FIFO RAW-FILE RATE PPM
"""
import os
import sys
import time


def main():
    fifo, raw, rate, ppm = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    framesPerSecond = rate * (1 + ppm * 1e-6)
    with open(raw, "rb") as source:
        sound = source.read()
    frameBytes = 4
    chunk = rate // 100
    out = os.open(fifo, os.O_WRONLY)
    start = time.clock_gettime(time.CLOCK_MONOTONIC)
    written = 0
    total = len(sound) // frameBytes
    while written < total:
        count = min(chunk, total - written)
        # A block leaves once its last frame has been "heard".
        due = start + (written + count) / framesPerSecond
        wait = due - time.clock_gettime(time.CLOCK_MONOTONIC)
        if wait > 0:
            time.sleep(wait)
        os.write(out, sound[written * frameBytes:(written + count) * frameBytes])
        written += count
    os.close(out)


if __name__ == "__main__":
    main()
