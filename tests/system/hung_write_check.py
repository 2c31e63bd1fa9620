#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drive that answers its look and its load and then hangs in the write
holds up neither `orvexctl set` nor `orvexctl watch --apply`.

    hung_write_check.py EDITOR DEMO_DEVICE ORVEXCTL

- `set` on such a drive ends within a second of SIGTERM, status 143.
- `watch --apply` with only such a drive ends within a second of SIGINT and
  counts it failed.
- `watch --apply` beside a player that answers gives the hung one up (after
  ten seconds without an answer), goes on to the other, and counts one
  updated and one failed.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 30
CONTRAST = 615


def children_of(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as listed:
            return [int(child) for child in listed.read().split()]
    except OSError:
        return []


def writing(pid):
    """Whether `pid` has a drive helper rewriting a player."""
    for helper in children_of(pid):
        try:
            with open("/proc/%d/cmdline" % helper, "rb") as listed:
                if b"rewrite" in listed.read():
                    return True
        except OSError:
            pass
    return False


def wait_until(condition, limit=LIMIT):
    until = time.monotonic() + limit
    while time.monotonic() < until:
        if condition():
            return True
        time.sleep(0.02)
    return False


def ended_within(run, number, limit):
    """Sends `number` and gives the status, or None when it took longer than `limit`."""
    asked = time.monotonic()
    run.send_signal(number)
    try:
        status = run.wait(LIMIT)
    except subprocess.TimeoutExpired:
        run.kill()
        run.wait()
        return None
    return status if time.monotonic() - asked <= limit else None


def main():
    sc.in_private_namespace()
    orvexctl, demo_device = os.path.abspath(sys.argv[3]), sys.argv[2]
    checks = sc.Checks()
    home = tempfile.mkdtemp(prefix="orvex-hung-write-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    sc.mount_tmpfs("/media")
    made = sc.make_player("/media/OK", demo_device)
    content = os.path.join(home, "player.dat")
    with open(made, "rb") as source, open(content, "wb") as out:
        out.write(source.read())
    profile = os.path.join(home, "profil.txt")
    subprocess.run([orvexctl, "--device", "/media/OK", "export", profile], env=env, check=True)
    with open(profile, encoding="utf-8") as source:
        text = source.read().replace("contrast = 7", "contrast = 9")
    with open(profile, "w", encoding="utf-8") as out:
        out.write(text)
    drives = []
    try:
        # Out of the drives' list (no FAT type, not below /media) for set.
        drives.append(sc.FaultDrive("/tmp/HUNG-SET", "hang-write", content))
        run = subprocess.Popen([orvexctl, "--device", "/tmp/HUNG-SET", "set", "contrast=3"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if checks.expect(wait_until(lambda: writing(run.pid)), "set: its write is under way"):
            time.sleep(0.3)
            status = ended_within(run, signal.SIGTERM, 1.0)
            checks.expect(status == 143, "set: SIGTERM ends it within a second, status 143: %s"
                          % status)
        else:
            run.kill()
        run.communicate()
        drives.pop().stop()

        # /media/HUNG sorts before /media/OK: the watch meets it first.
        os.unlink(made)  # the answering player comes later
        drives.append(sc.FaultDrive("/media/HUNG", "hang-write", content))
        watch = subprocess.Popen([orvexctl, "watch", "--apply", profile], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if checks.expect(wait_until(lambda: writing(watch.pid)), "watch: its write is under way"):
            time.sleep(0.3)
            status = ended_within(watch, signal.SIGINT, 1.0)
            checks.expect(status == 1, "watch: SIGINT ends it within a second, status 1: %s"
                          % status)
        else:
            watch.kill()
        out, _ = watch.communicate()
        checks.expect(re.search(r"0 orvex mis à jour, 0 déjà à jour, 1 en échec \(dont [01] sans réponse\)$",
                                out.rstrip("\n")),
                      "watch: the hung player counted failed: %r" % out)
        drives.pop().stop()

        drives.append(sc.FaultDrive("/media/HUNG2", "hang-write", content))
        subprocess.run([demo_device, "/media/OK"], check=True, stdout=subprocess.DEVNULL)
        watch = subprocess.Popen([orvexctl, "watch", "--apply", profile], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        applied = wait_until(lambda: open(made, "rb").read()[CONTRAST] == 90, LIMIT)
        checks.expect(applied, "watch: the player that answers is written past the hung one")
        time.sleep(0.5)
        status = ended_within(watch, signal.SIGINT, 1.0)
        out, err = watch.communicate()
        checks.expect(status == 1, "watch: SIGINT ends it, status 1 as one failed: %s" % status)
        checks.expect(re.search(r"1 orvex mis à jour, 0 déjà à jour, 1 en échec \(dont [01] sans réponse\)$",
                                out.rstrip("\n")),
                      "watch: one updated, the hung one failed: %r %r" % (out, err))
    finally:
        for drive in drives:
            drive.stop()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
