#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One window per player.

    one_window_check.py EDITOR DEMO_DEVICE

- A second launch for a player whose window is open opens none: it says
  "cet orvex est déjà ouvert dans une autre fenêtre" on standard error, ends,
  and the first window takes the focus.
- A launch for another player (--device) opens its own window.
- A window killed leaves its socket behind; the next launch for its player
  opens a window all the same.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 30
ALREADY_OPEN = "orvex-settings : cet orvex est déjà ouvert dans une autre fenêtre"


def window_of(run, display, limit):
    """The shown window of `run`'s own process (every condition met, which
    sc.Editor.wait_for_window does not ask), or None after `limit` s."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline and run.process.poll() is None:
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(run.process.pid), "--name", "."],
                               env=display.environment(), capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.05)
    return None


def stacking(display):
    """The top-level windows, top first, as xwininfo lists the X server's
    stacking (no window manager here: the windows are the root's own children)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=display.environment(),
                          capture_output=True, text=True).stdout
    return [str(int(word, 16)) for word in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M)]


def above(display, top, below):
    order = stacking(display)
    return top in order and below in order and order.index(top) < order.index(below)


def main():
    sc.in_private_namespace()
    editor, demo_device = sys.argv[1], sys.argv[2]
    checks = sc.Checks()
    display = sc.Display()
    home = tempfile.mkdtemp(prefix="orvex-check-home-")
    players = [os.path.join(home, "player1"), os.path.join(home, "player2")]
    runs = []
    try:
        for player in players:
            sc.make_player(player, demo_device)
        first = sc.Editor(editor, display, ["--device", players[0]], home=home)
        runs.append(first)
        first_window = window_of(first, display, LIMIT)
        checks.expect(first_window is not None, "the first player's window shows")

        other = sc.Editor(editor, display, ["--device", players[1]], home=home)
        runs.append(other)
        other_window = window_of(other, display, LIMIT)
        checks.expect(other_window is not None and other_window != first_window,
                      "another player's launch opens its own window")
        checks.expect(above(display, other_window, first_window),
                      "the other player's window is above the first")

        second = sc.Editor(editor, display, ["--device", players[0] + "/"], home=home)
        runs.append(second)
        status = second.wait(LIMIT)
        checks.expect(status == 0, f"a second launch for the first player ends ({status})")
        said = [line for line in second.stderr().splitlines() if line.startswith("orvex-settings")]
        checks.expect(said == [ALREADY_OPEN], f"and says so on standard error ({said})")
        checks.expect(first.process.poll() is None and other.process.poll() is None,
                      "both windows stay open")
        deadline = time.monotonic() + 5
        while not above(display, first_window, other_window) and time.monotonic() < deadline:
            time.sleep(0.05)
        checks.expect(above(display, first_window, other_window),
                      "the first player's window is brought forward")

        # Killed, its socket stays behind: it answers nobody.
        first.stop()
        again = sc.Editor(editor, display, ["--device", players[0]], home=home)
        runs.append(again)
        checks.expect(window_of(again, display, LIMIT) is not None,
                      "after a window was killed, a launch for its player opens one")
    finally:
        for run in runs:
            run.stop()
        display.stop()
        for player in players:
            subprocess.call(["umount", "-l", player], stderr=subprocess.DEVNULL)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
