#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A player whose medium shows other bytes than it holds, once written to.

    failing_player_check.py EDITOR DEMO_DEVICE

"Ecrire orvex" reads the new bytes back and sees them differ in a byte that
is neither its own nor the loaded one: that may be another program's write,
so nothing more is written (never what the medium showed, nor the loaded
bytes over it); the file is made read-only again and the earlier state stays
in the history.
"""
import os
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 30
# The controls as a screen reader finds them.
CONTRAST_SLIDER = ("slider", "Contraste")
WRITE_PLAYER = ("push button", "Ecrire orvex")


def main():
    sc.in_private_namespace()
    editor, demo_device = sys.argv[1], sys.argv[2]
    checks = sc.Checks()
    home = tempfile.mkdtemp(prefix="orvex-check-home-")
    sc.mount_tmpfs("/media")
    made = os.path.join(home, "made")
    os.makedirs(made)
    sc.subprocess.run([demo_device, made], check=True, stdout=sc.subprocess.DEVNULL)
    content = os.path.join(home, "player.dat")
    os.rename(os.path.join(made, "settings.dat"), content)
    with open(content, "rb") as source:
        loaded = source.read()
    display = sc.Display()
    bus = sc.AccessibilityBus()
    drive = sc.FaultDrive("/media/ORVEX", "lie-read", content)
    try:
        run = sc.Editor(editor, display, ["--device", "/media/ORVEX"], home=home, bus=bus)
        window = run.wait_for_window(LIMIT)
        app = bus.application("orvex-settings", LIMIT) if window is not None else None
        slider = bus.control(app, *CONTRAST_SLIDER) if app is not None else None
        write = bus.control(app, *WRITE_PLAYER) if app is not None else None
        if checks.expect(slider is not None and write is not None,
                         "the window shows its contrast slider and its write button"):
            level = slider.accessible.get_value_iface()
            shown = level.get_current_value()
            level.set_current_value(shown - 1 if shown > 0 else shown + 1)
            time.sleep(0.3)
            write.accessible.do_action(0)
            deadline = time.monotonic() + LIMIT
            while time.monotonic() < deadline and os.stat(
                    "/media/ORVEX/settings.dat").st_mode & 0o222:
                time.sleep(0.05)
            with open(content + ".writes", "rb") as log:
                writes = log.read()
            header, rest = writes.split(b"\n", 1)
            checks.expect(rest[:len(loaded)] != loaded, "the edited bytes were written")
            checks.expect(header == b"0 %d" % len(loaded) and len(rest) == len(loaded) + 1,
                          "nothing is written over what the medium then shows: %d bytes"
                          % len(writes))
            with open(content, "rb") as stored:
                checks.expect(stored.read() == rest[:len(loaded)],
                              "the player holds the edited bytes, not the medium's view")
            history = os.path.join(home, "data", "orvex-settings", "history")
            kept = [name for name in os.listdir(history) if name.endswith(".dat")] \
                if os.path.isdir(history) else []
            earlier = None
            if len(kept) == 1:
                with open(os.path.join(history, kept[0]), "rb") as entry:
                    earlier = entry.read()
            checks.expect(earlier == loaded, "the history keeps the bytes it had: %s" % kept)
            checks.expect(os.stat("/media/ORVEX/settings.dat").st_mode & 0o222 == 0,
                          "the file is read-only again")
            run.process.send_signal(signal.SIGTERM)
            checks.expect(run.wait(LIMIT) == 128 + signal.SIGTERM, "the editor ends")
        run.stop()
    finally:
        drive.stop()
        bus.stop()
        display.stop()
        sc.shutil.rmtree(home, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
