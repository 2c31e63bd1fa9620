#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The editor at rest costs nothing: over ten seconds with nothing changing
and the focus on "Fin", its CPU time grows by at most one clock tick while it
watches the mount table, and by at most five when it cannot open the mount
table and looks at the drives every two seconds instead.

The editor runs in a mount namespace of its own (no mount of the machine's
reaches it) on Qt's offscreen platform, with a sample player given by
--device. For the timer, a socket is mounted over its mount table, which no
process can open.

With --orvexctl, the program is `orvexctl watch` instead, with the same
bounds, watching a sample player mounted below /media in its namespace (its
file followed by inotify).
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

WINDOW = 10.0  # seconds measured
BOUNDS = {"notifier": 1, "timer": 5}


def ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def settle(pid, quiet=1.5, limit=20.0):
    """Waits for start-up to end: no tick for `quiet` seconds."""
    end = time.monotonic() + limit
    last, since = ticks(pid), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.1)
        now = ticks(pid)
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    raise SystemExit("the editor never came to rest")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--demo-device", required=True)
    parser.add_argument("--watch", choices=BOUNDS, required=True)
    parser.add_argument("--orvexctl", action="store_true",
                        help="the program is orvexctl, run as `orvexctl watch`")
    args = parser.parse_args()
    if shutil.which("unshare") is None or os.geteuid() != 0:
        print("needs unshare(1) and root for a mount namespace of its own")
        return 77

    folder = tempfile.mkdtemp(prefix="orvex-idle-")
    try:
        player = os.path.join(folder, "ORVEX")
        os.mkdir(player)
        subprocess.run([args.demo_device, player], check=True)
        prelude = ""
        if args.watch == "timer":
            blocker = os.path.join(folder, "no-mount-table")
            socket.socket(socket.AF_UNIX).bind(blocker)
            prelude = f'mount --bind "{blocker}" /proc/$$/mountinfo && '
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=folder,
                   XDG_DATA_HOME=os.path.join(folder, "data"))
        run = 'exec "$0" --device "$1"'
        if args.orvexctl:
            # The player on a drive of the namespace's own, below /media.
            prelude += ('mount -t tmpfs orvex-idle /media && mkdir /media/ORVEX && '
                        'mount --bind "$1" /media/ORVEX && ')
            run = 'exec "$0" watch >/dev/null'
        editor = subprocess.Popen(
            ["unshare", "--mount", "--propagation", "private", "sh", "-c",
             prelude + run, args.program, player],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(0.5)
            if editor.poll() is not None:
                raise SystemExit(f"the editor ended at once ({editor.returncode})")
            settle(editor.pid)
            before = ticks(editor.pid)
            time.sleep(WINDOW)
            grown = ticks(editor.pid) - before
        finally:
            editor.kill()
            editor.wait()
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    bound = BOUNDS[args.watch]
    print(f"idle with the {args.watch}: {grown} ticks in {WINDOW:.0f} s "
          f"(at most {bound}; {os.sysconf('SC_CLK_TCK')} ticks a second)")
    return 0 if grown <= bound else 1


if __name__ == "__main__":
    sys.exit(main())
