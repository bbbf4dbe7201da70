#!/usr/bin/env python3
"""What a screen reader finds in the running dialog during a take.

Starts the real program on a virtual display of its own (Xvfb), on the
session bus this test runs on (dbus-run-session gives it one, and the
accessibility bus the bus starts for it), against the private sound server
PULSE_SERVER names, with a settings folder and home of its own. The take is
started and stopped over the program's session-bus commands, as a panel
would; what is checked is read from the AT-SPI tree (pyatspi), as a reader
reads it:

- the take's figures are an object named "Take" whose description is the
  time and size, changing (with an announcement) as the take goes on;
- the status strip is named "Status", its description the saved take after
  Stop;
- the meter holds a progress bar per side, "Left" and "Right", each with a
  level in dBFS between the meter's floor and full scale.

    takeTreeTest.py PROGRAM
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

FIGURES = re.compile(r"^\d\d:\d\d:\d\d \u00b7 ")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            fail("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def dialog_output(dialog):
    if dialog.poll() is None:
        return "nothing, and runs"
    return dialog.stderr.read().decode(errors="replace")


def wait_for(what, check, seconds=20, fatal=True):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = check()
        except Exception:  # the tree changes under a reader; ask again
            found = None
        if found:
            return found
        time.sleep(0.2)
    if fatal:
        fail("no " + what + " within %d s" % seconds)
    return None


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return [desktop.getChildAtIndex(index) for index in range(desktop.childCount)]


def application(name):
    for app in applications():
        if app is not None and app.name.lower() == name:
            return app
    return None


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate)


def named(name, role=None):
    return lambda node: node is not None and node.name == name and (role is None or node.getRole() == role)


def announcements_of(source_name, seconds):
    """The descriptions announced for the object of that name over a while."""
    heard = []

    def listener(event):
        if event.source is not None and event.source.name == source_name:
            heard.append(event.source.description)

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")
    return heard


def command(program, environment, option):
    return subprocess.run([program, option], env=environment, capture_output=True, text=True, timeout=30)


def main():
    program = sys.argv[1]
    display, address = start_display()
    folder = tempfile.TemporaryDirectory(prefix="sonavel-access-")
    environment = dict(os.environ, DISPLAY=address, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=folder.name,
                       XDG_CONFIG_HOME=os.path.join(folder.name, "config"),
                       XDG_DATA_HOME=os.path.join(folder.name, "data"))
    dialog = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        check(program, environment, dialog)
    finally:
        if dialog.poll() is None:
            dialog.send_signal(signal.SIGTERM)
            try:
                dialog.wait(10)
            except subprocess.TimeoutExpired:
                dialog.kill()
        display.terminate()
        display.wait()
        folder.cleanup()
    print("PASS")


def check(program, environment, dialog):
    if not wait_for("sonavel in the AT-SPI tree", lambda: application("sonavel"), fatal=False):
        fail("sonavel is not among %r; it said %s" % ([a.name for a in applications() if a], dialog_output(dialog)))
    app = application("sonavel")
    meter = wait_for("the meter", lambda: find(app, named("Input level")))
    figures = wait_for("the take's figures", lambda: find(app, named("Take")))
    status = wait_for("the status strip", lambda: find(app, named("Status")))

    started = command(program, environment, "--start")
    if started.returncode != 0 or not started.stdout.startswith("recording"):
        fail("--start answered %d: %s %s" % (started.returncode, started.stdout, started.stderr))
    wait_for("figures during the take", lambda: FIGURES.match(figures.description or ""))
    heard = announcements_of("Take", 3.5)
    if len(heard) < 2 or any(not FIGURES.match(text or "") for text in heard):
        fail("the figures were announced as %r" % heard)
    if any(a == b for a, b in zip(heard, heard[1:])):
        fail("the same figures were announced twice in a row: %r" % heard)

    bars = [meter.getChildAtIndex(i) for i in range(meter.childCount)]
    if [bar.name for bar in bars] != ["Left", "Right"]:
        fail("the meter's bars are %r" % [bar.name for bar in bars])
    for bar in bars:
        if bar.getRole() != pyatspi.ROLE_PROGRESS_BAR:
            fail("bar %s has role %s" % (bar.name, bar.getRoleName()))
        value = bar.queryValue()
        if (value.minimumValue, value.maximumValue) != (-60.0, 0.0):
            fail("bar %s runs from %s to %s" % (bar.name, value.minimumValue, value.maximumValue))
        if not value.minimumValue <= value.currentValue <= value.maximumValue:
            fail("bar %s reads %s" % (bar.name, value.currentValue))

    stopped = command(program, environment, "--stop")
    if stopped.returncode != 0:
        fail("--stop answered %d: %s %s" % (stopped.returncode, stopped.stdout, stopped.stderr))
    wait_for("the saved take in the status strip", lambda: (status.description or "").startswith("Saved to "))
    if dialog.poll() is not None:
        fail("the program ended: %s" % dialog_output(dialog))


if __name__ == "__main__":
    main()
