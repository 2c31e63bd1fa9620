#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A player whose medium shows other bytes than it holds, once written to.

    failing_player_check.py EDITOR DEMO_DEVICE

"Ecrire orvex" reads the new bytes back, sees them differ, and puts back
the bytes it loaded (never what the medium showed), then makes the file
read-only again and says the write failed.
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
                checks.expect(log.read(20 + len(loaded)).split(b"\n", 1)[1][:len(loaded)]
                              != loaded, "the edited bytes were written")
            with open(content, "rb") as stored:
                checks.expect(stored.read() == loaded, "the player holds the bytes it had")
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
