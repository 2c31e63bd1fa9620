#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Hung drives hold up neither the window nor the program's end.

    hung_drives_check.py EDITOR DEMO_DEVICE

With 1, 5 and 20 FUSE drives below /media that never answer, beside a
player on /media/ORVEX, the real editor shows its window, takes the player
and ends when "Fin" is pressed; "--device" on a hung drive says the player
was not found and ends. The limits here only catch a hang; how fast it goes
is measured by bench/hung-drives-benchmark.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

# Generous: a loaded machine must not fail the check, a hang must.
WINDOW_LIMIT = int(os.environ.get("ORVEX_WINDOW_LIMIT", "30"))
END_LIMIT = 20


def main():
    sc.in_private_namespace()
    editor, demo_device = sys.argv[1], sys.argv[2]
    checks = sc.Checks()
    sc.mount_tmpfs("/media")
    sc.make_player("/media/ORVEX", demo_device)
    display = sc.Display()
    drives = []
    try:
        for count in (1, 5, 20):
            while len(drives) < count:
                drives.append(sc.FaultDrive("/media/hung%02d" % len(drives), "hang"))
            run = sc.Editor(editor, display)
            window = run.wait_for_window(WINDOW_LIMIT)
            if checks.expect(window is not None, "%d hung drives: the window shows" % count):
                # The focus starts on "Fin".
                status = run.press_until_ended(window, "Return", END_LIMIT)
                checks.expect(status == 0, "%d hung drives: Fin ends the program (status %s)%s"
                              % (count, status, "" if status == 0 else ": " + run.stderr()[-3000:]))
            run.stop()

        run = sc.Editor(editor, display, ["--device", "/media/hung00"])
        window = run.wait_for_window(WINDOW_LIMIT)
        status = None
        if checks.expect(window is not None, "--device on a hung drive: the box shows"):
            status = run.press_until_ended(window, "Return", END_LIMIT)
        checks.expect(status == 1, "--device on a hung drive: ends with status 1")
        checks.expect("aucun settings.dat trouvé dans /media/hung00" in run.stderr(),
                      "--device on a hung drive: says where it looked")
        run.stop()
    finally:
        for drive in drives:
            drive.stop()
        display.stop()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
