#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long hung drives hold up the window and the program's end.

    sudo bench/hung-drives-benchmark.py BUILD_FOLDER [RUNS]

In a private mount namespace, beside a player on /media/ORVEX, with 0, 1, 5
and 20 FUSE drives below /media that never answer: the time from starting
the editor to its window shown (polled every 20 ms), and the time from
pressing "Fin" to the end of the process; then "--device" on a hung drive:
the time to the "not found" box. Medians of RUNS runs (3 by default).
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "system"))
import systemcheck as sc  # noqa: E402


def main():
    sc.in_private_namespace()
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    editor = os.path.join(build, "ui", "orvex-settings")
    sc.mount_tmpfs("/media")
    sc.make_player("/media/ORVEX", os.path.join(build, "ui", "orvex-demo-device"))
    display = sc.Display()
    drives = []
    print("hung drives | window shown (s) | Fin to end (s)")
    try:
        for count in (0, 1, 5, 20):
            while len(drives) < count:
                drives.append(sc.FaultDrive("/media/hung%02d" % len(drives), "hang"))
            shown, ended = [], []
            for _ in range(runs):
                run = sc.Editor(editor, display)
                window = run.wait_for_window(60)
                shown.append(time.monotonic() - run.started)
                time.sleep(0.5)
                pressed = time.monotonic()
                run.press(window, "Return")
                run.wait(60)
                ended.append(time.monotonic() - pressed)
                run.stop()
            print("%11d | %16.2f | %14.2f" % (count, statistics.median(shown),
                                              statistics.median(ended)))
        boxes = []
        for _ in range(runs):
            run = sc.Editor(editor, display, ["--device", "/media/hung00"])
            window = run.wait_for_window(60)
            boxes.append(time.monotonic() - run.started)
            run.press(window, "Return")
            run.wait(60)
            run.stop()
        print("--device on a hung drive: the box after %.2f s" % statistics.median(boxes))
    finally:
        for drive in drives:
            drive.stop()
        display.stop()


if __name__ == "__main__":
    main()
