"""The sound files of programStartBench.sh and programDriftBench.sh, and
their judges.

  programJudge.py files FOLDER   writes tone.wav, quiet.wav, quiet1.wav,
                                 clicks.wav
  programJudge.py start          where a take's tone begins
  programJudge.py clicks         where a take's clicks are

Each judge reads a decoded take (s16le stereo, 44100 Hz) on standard input.

tone.wav is 30 s of 700 Hz: its right channel steady, its left rising from
nothing to the right's level over the first 4 s, so that the two channels'
ratio anywhere in a recording tells how far into the file that sound was.
The judge prints where the right channel is first heard in the take and how
far into the file that first sound was (3.975: 4 s or more). clicks.wav is
25 s of silence with 10 ms of 1 kHz at every whole second; the judge prints
the time of the first and last click in the take and the mean gap between
them, which a sink on a faster clock shortens in the real time the take
follows."""
import array
import math
import struct
import sys
import wave

RATE = 44100
RISE = 4.0
LEVEL = 16000


def write(path, seconds, frame):
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(frame(n) for n in range(int(RATE * seconds))))


def tone(n):
    t = n / RATE
    s = math.sin(2 * math.pi * 700 * t)
    return struct.pack("<hh", int(LEVEL * min(t / RISE, 1) * s), int(LEVEL * s))


def click(n):
    at = n % RATE
    value = int(LEVEL * math.sin(2 * math.pi * 1000 * at / RATE)) if at < RATE // 100 else 0
    return struct.pack("<hh", value, value)


def decoded():
    data = array.array("h")
    data.frombytes(sys.stdin.buffer.read())
    return data


def clicks():
    left = decoded()[0::2]
    times = []
    n = 0
    while n < len(left):
        if abs(left[n]) > LEVEL // 4:
            times.append(n / RATE)
            n += RATE // 2
        else:
            n += 1
    if len(times) < 2:
        print("fewer than two clicks")
        return
    gaps = [b - a for a, b in zip(times, times[1:])]
    print("%d clicks, the first at %.3f s, the last at %.3f s; gaps %.4f s on average, %.3f to %.3f s"
          % (len(times), times[0], times[-1], (times[-1] - times[0]) / len(gaps), min(gaps), max(gaps)))


def start():
    data = decoded()
    left, right = data[0::2], data[1::2]
    window = RATE // 200
    for frame in range(0, len(right) - 5 * window, window):
        if max(abs(x) for x in right[frame:frame + window]) > LEVEL // 5:
            after = slice(frame + window, frame + 5 * window)
            # The loudest moments are at the stretch's end, 25 ms on.
            ratio = max(abs(x) for x in left[after]) / max(abs(x) for x in right[after])
            print("heard at %.3f s of the take, %.3f s into the file"
                  % (frame / RATE, RISE * ratio - 5 * window / RATE))
            return
    print("never heard")


if __name__ == "__main__":
    if sys.argv[1] == "files":
        silent = lambda n: b"\0\0\0\0"
        write(sys.argv[2] + "/tone.wav", 30, tone)
        write(sys.argv[2] + "/quiet.wav", 30, silent)
        write(sys.argv[2] + "/quiet1.wav", 1, silent)
        write(sys.argv[2] + "/clicks.wav", 25, click)
    elif sys.argv[1] == "clicks":
        clicks()
    else:
        start()
