#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drive that lists settings.dat but never answers a read holds up
neither the window nor orvexctl.

    stuck_reads_check.py EDITOR DEMO_DEVICE ORVEXCTL

Beside a player on /media/ORVEX, a FUSE drive on /media/STUCK (after it in
list order) shows a settings.dat and its size, but opening or reading it
waits. The window shows and takes the player; "orvexctl show" reads the
player; "--device" on the stuck drive and a diff with it end with a refusal.
Held calls give up after a while, so that a program that waits on them ends
in the end and fails the check instead of hanging it.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

GIVE_UP = 25
# Well under GIVE_UP: a program that read the stuck drive takes longer.
LIMIT = 12


def run_ctl(orvexctl, arguments, home):
    started = time.monotonic()
    done = subprocess.run([orvexctl] + arguments, capture_output=True, text=True,
                          env=dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data")),
                          timeout=GIVE_UP + 20)
    return done, time.monotonic() - started


def main():
    sc.in_private_namespace()
    editor, demo_device, orvexctl = sys.argv[1], sys.argv[2], sys.argv[3]
    os.environ["FAULTFS_GIVE_UP"] = str(GIVE_UP)
    checks = sc.Checks()
    home = tempfile.mkdtemp(prefix="orvex-check-home-")
    sc.mount_tmpfs("/media")
    player = sc.make_player("/media/ORVEX", demo_device)
    content = os.path.join(home, "stuck.dat")
    shutil.copyfile(player, content)
    display = sc.Display()
    drive = sc.FaultDrive("/media/STUCK", "hang-open", content)
    try:
        done, took = run_ctl(orvexctl, ["show"], home)
        print("figures: orvexctl show took %.2f s" % took)
        checks.expect(done.returncode == 0 and took < LIMIT,
                      "orvexctl show reads the player at once: status %d, %.1f s, %s"
                      % (done.returncode, took, done.stderr.strip()))
        for arguments in (["--device", "/media/STUCK", "show"], ["diff", "/media/STUCK", player]):
            done, took = run_ctl(orvexctl, arguments, home)
            checks.expect(done.returncode != 0 and took < LIMIT,
                          "orvexctl %s refuses at once: status %d, %.1f s, %s"
                          % (" ".join(arguments), done.returncode, took, done.stderr.strip()))

        run = sc.Editor(editor, display, home=home)
        window = run.wait_for_window(LIMIT)
        if checks.expect(window is not None, "the window shows beside the stuck drive"):
            print("figures: the window showed after %.2f s" % (time.monotonic() - run.started))
            checks.expect(run.press_until_ended(window, "Return", LIMIT) == 0, "Fin ends it")
        run.stop()
    finally:
        drive.stop()
        display.stop()
        shutil.rmtree(home, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
