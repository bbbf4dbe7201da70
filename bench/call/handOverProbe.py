#!/usr/bin/python3
# How much sound a sound server hands a record stream moved from one sink's
# monitor to another's, measured without Sonavel: a parec on FROM's monitor
# (100 ms of latency, as the call asks) is moved to TO's monitor AT seconds
# in, and the bytes it delivers are counted against the time that passed.
# Both sinks on one server clock, so whatever falls short over the seconds
# after the move is sound the server never handed over, and the longest
# wait between deliveries is how long it handed nothing.
#
#   handOverProbe.py FROM-SINK TO-SINK [AT [AFTER]]
import subprocess, sys, time

fromSink, toSink = sys.argv[1], sys.argv[2]
at = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
after = float(sys.argv[4]) if len(sys.argv) > 4 else 4.0
bytesPerSecond = 44100 * 4

def outputs():
    lines = subprocess.run(["pactl", "list", "short", "source-outputs"], capture_output=True,
                           text=True, check=True).stdout.splitlines()
    return {line.split()[0] for line in lines if line.strip()}

before = outputs()
recorder = subprocess.Popen(["parec", f"--device={fromSink}.monitor", "--latency-msec=100",
                             "--format=s16le", "--rate=44100", "--channels=2", "--raw"],
                            stdout=subprocess.PIPE, bufsize=0)
arrivals = []  # (seconds, bytes)
started = None
moved = None
while True:
    chunk = recorder.stdout.read(4096)
    now = time.monotonic()
    if not chunk:
        break
    if started is None:
        started = now
    arrivals.append((now, len(chunk)))
    if moved is None and now - started >= at:
        index = sorted(outputs() - before, key=int)[-1]
        subprocess.run(["pactl", "move-source-output", index, f"{toSink}.monitor"], check=True)
        moved = time.monotonic()
    if moved is not None and now - moved >= after:
        break
recorder.kill()

def delivered(first, last):
    return sum(n for t, n in arrivals if first < t <= last) / bytesPerSecond

# Both on the server's one clock: a second of sound a second, the last
# delivery before the move taken as the time line's place then.
last = max(t for t, n in arrivals if t <= moved)
shortAfter = (arrivals[-1][0] - last) - delivered(last, arrivals[-1][0])
steady = delivered(started + 1.0, last) / (last - started - 1.0)
waits = [b[0] - a[0] for a, b in zip(arrivals, arrivals[1:]) if b[0] > moved]
firstAfter = next(t for t, n in arrivals if t > moved + 0.005)
print(f"before the move: {steady:.4f} s of sound a second")
print(f"first delivery {firstAfter - moved:.3f} s after the move; longest wait {max(waits):.3f} s")
print(f"never handed over in the {arrivals[-1][0] - moved:.1f} s after the move: {shortAfter:.3f} s")
