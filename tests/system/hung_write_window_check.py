#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window while "Ecrire orvex" writes to a player that answered its look
and its load and then hangs in the write.

    hung_write_window_check.py EDITOR DEMO_DEVICE

- While the write hangs the window answers (its accessible tree is read),
  refuses an edit (the contrast slider stays where it was), and « Fin » ends
  the program within a second, as SIGTERM does.
- After ten seconds without an answer it says so in a box, "Ecrire orvex" is
  disabled, and the history keeps what the player held before.

With ORVEX_SCREENSHOTS=FOLDER the window with that box is saved there as
hung-write.png.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402
from hung_write_check import wait_until, writing  # noqa: E402

LIMIT = 30
CONTRAST_SLIDER = ("slider", "Contraste")
WRITE_PLAYER = ("push button", "Ecrire orvex")
END = ("push button", "Fin")
NO_ANSWER = "l'orvex ne répond plus pendant l'écriture"


def shown_text(bus, app, words):
    """Whether a node of `app` shows `words` (a box's label)."""
    return any(words in (node.name or "") for node in bus.tree.walk(app))


def start_hung_write(checks, editor, display, bus, home, mountpoint):
    """The editor on a player at `mountpoint` whose write hangs, the contrast
    moved and "Ecrire orvex" pressed: (editor, app, slider, level shown) once
    the write is under way, or None."""
    run = sc.Editor(editor, display, ["--device", mountpoint], home=home, bus=bus)
    window = run.wait_for_window(LIMIT)
    app = bus.application("orvex-settings", LIMIT) if window is not None else None
    slider = bus.control(app, *CONTRAST_SLIDER) if app is not None else None
    write = bus.control(app, *WRITE_PLAYER) if app is not None else None
    if not checks.expect(slider is not None and write is not None,
                         "the window shows its contrast slider and its write button"):
        return run, None
    level = slider.accessible.get_value_iface()
    shown = level.get_current_value()
    moved = shown - 1 if shown > 0 else shown + 1
    level.set_current_value(moved)
    time.sleep(0.3)
    write.accessible.do_action(0)
    if not checks.expect(wait_until(lambda: writing(run.process.pid)),
                         "the write is under way in the drive helper"):
        return run, None
    time.sleep(0.5)
    return run, (window, app, slider, moved)


def main():
    sc.in_private_namespace()
    editor, demo_device = sys.argv[1], sys.argv[2]
    checks = sc.Checks()
    home = tempfile.mkdtemp(prefix="orvex-hung-write-window-")
    sc.mount_tmpfs("/media")
    made = os.path.join(home, "made")
    os.makedirs(made)
    subprocess.run([demo_device, made], check=True, stdout=subprocess.DEVNULL)
    content = os.path.join(home, "player.dat")
    os.rename(os.path.join(made, "settings.dat"), content)
    with open(content, "rb") as source:
        loaded = source.read()
    display = sc.Display()
    bus = sc.AccessibilityBus()
    drives = []
    try:
        drives.append(sc.FaultDrive("/media/ORVEX", "hang-write", content))
        run, hung = start_hung_write(checks, editor, display, bus, home, "/media/ORVEX")
        if hung is not None:
            window, app, slider, moved = hung
            asked = time.monotonic()
            end = bus.control(app, *END)
            # A window stuck in the drive answers no call of the bus.
            checks.expect(end is not None, "the window answers while the write hangs (%.2f s)"
                          % (time.monotonic() - asked))
            level = slider.accessible.get_value_iface()
            level.set_current_value(moved - 1 if moved > 0 else moved + 1)
            time.sleep(0.3)
            checks.expect(level.get_current_value() == moved,
                          "an edit during the write is refused: %s" % level.get_current_value())
            pressed = time.monotonic()
            end.accessible.do_action(0)
            status = run.wait(LIMIT)
            took = time.monotonic() - pressed
            checks.expect(status == 0 and took <= 1.0,
                          "« Fin » ends it within a second: status %s after %.2f s"
                          % (status, took))
        run.stop()
        drives.pop().stop()

        drives.append(sc.FaultDrive("/media/ORVEX3", "hang-write", content))
        run, hung = start_hung_write(checks, editor, display, bus, home, "/media/ORVEX3")
        if hung is not None:
            asked = time.monotonic()
            run.process.send_signal(sc.signal.SIGTERM)
            status = run.wait(LIMIT)
            took = time.monotonic() - asked
            checks.expect(status == 128 + sc.signal.SIGTERM and took <= 1.0,
                          "SIGTERM ends it within a second: status %s after %.2f s"
                          % (status, took))
        run.stop()
        drives.pop().stop()

        drives.append(sc.FaultDrive("/media/ORVEX2", "hang-write", content))
        run, hung = start_hung_write(checks, editor, display, bus, home, "/media/ORVEX2")
        if hung is not None:
            window, app, _, _ = hung
            said = wait_until(lambda: shown_text(bus, app, NO_ANSWER), LIMIT)
            checks.expect(said, "after ten seconds without an answer the window says so")
            write = bus.control(app, *WRITE_PLAYER)
            checks.expect(write is not None and "enabled" not in write.states,
                          "« Ecrire orvex » is disabled: %s" % (write.states if write else None))
            history = os.path.join(home, "data", "orvex-settings", "history")
            kept = [name for name in os.listdir(history) if name.endswith(".dat")] \
                if os.path.isdir(history) else []
            earlier = None
            if len(kept) == 1:
                with open(os.path.join(history, kept[0]), "rb") as entry:
                    earlier = entry.read()
            checks.expect(earlier == loaded, "the history keeps the bytes it had: %s" % kept)
            shots = os.environ.get("ORVEX_SCREENSHOTS")
            if shots:
                os.makedirs(shots, exist_ok=True)
                subprocess.run(["import", "-window", "root", os.path.join(shots, "hung-write.png")],
                               env=display.environment(), check=False)
            run.process.send_signal(sc.signal.SIGTERM)
            checks.expect(run.wait(LIMIT) == 128 + sc.signal.SIGTERM, "the editor ends")
        run.stop()
    finally:
        for drive in drives:
            drive.stop()
        bus.stop()
        display.stop()
        sc.shutil.rmtree(home, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
