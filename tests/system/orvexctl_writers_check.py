#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl against other writers and signals, as real processes.

    orvexctl_writers_check.py ORVEXCTL

- Two orvexctl at once on a player whose reads are slow (a FUSE drive of
  ours): each one that says it succeeded has its change on the player, the
  other is refused in one French line, and the player never loses the
  winner's change.
- Twenty orvexctl at once on one player: every success leaves exactly one
  history entry, each under its own write number, and no temporary file.
- A signal at a chosen system call of a write (strace's injection; the
  player's own write is made by the drive helper, so the signal goes to
  orvexctl while the helper's call is held back): the write is finished,
  the file read-only again, the history's temporary file gone, and the
  status is 128 + the signal.
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 60
CHANGED = ("le fichier de l'orvex a changé depuis sa lecture : rien n'a été écrit ; "
           "relancez la commande pour partir de son contenu actuel")
BUSY = "l'orvex est en cours d'écriture par un autre programme : rien n'a été écrit"
CONTRAST = 615  # the contrast byte: ten times the level
POWER_OFF = 282  # the automatic power-off code: 4 is "10 mn"


def player_bytes():
    data = bytearray(621)
    data[CONTRAST] = 50
    return bytes(data)


def history_of(environment):
    folder = os.path.join(environment["XDG_DATA_HOME"], "orvex-settings", "history")
    entries = sorted(glob.glob(os.path.join(folder, "settings-*.dat")))
    strays = glob.glob(os.path.join(folder, ".*"))
    return entries, strays


def fresh_data(home, name):
    folder = os.path.join(home, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return dict(os.environ, HOME=home, XDG_DATA_HOME=folder)


def start(orvexctl, environment, *arguments, prefix=()):
    return subprocess.Popen(list(prefix) + [orvexctl] + list(arguments), env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def refused_in_one_line(status, err):
    return status == 1 and err.count("\n") == 1 and (CHANGED in err or BUSY in err)


def two_writers_on_a_slow_player(orvexctl, home, checks):
    content = os.path.join(home, "player.dat")
    for round_number in range(1, 4):
        with open(content, "wb") as made:
            made.write(player_bytes())
        environment = fresh_data(home, "data-slow")
        drive = sc.FaultDrive("/media/ORVEX", "slow-read", content)
        try:
            first = start(orvexctl, environment, "--device", "/media/ORVEX", "set", "contrast=1")
            time.sleep(0.3)
            second = start(orvexctl, environment, "--device", "/media/ORVEX", "set",
                           "power_off=10 mn")
            ended = [run.communicate(timeout=LIMIT) for run in (first, second)]
        finally:
            drive.stop()
        with open(content, "rb") as stored:
            held = stored.read()
        said = "round %d (%s, %s)" % (round_number, first.returncode, second.returncode)
        checks.expect((first.returncode == 0) == (held[CONTRAST] == 10)
                      and (second.returncode == 0) == (held[POWER_OFF] == 4),
                      said + ": each writer that succeeded has its change on the player, "
                      "no other: " + repr(ended))
        checks.expect(first.returncode == 0 or second.returncode == 0,
                      said + ": one of the two writes goes through")
        for run, (out, err) in zip((first, second), ended):
            if run.returncode != 0:
                checks.expect(refused_in_one_line(run.returncode, err) and out == "",
                              said + ": the other is refused in one line: " + err)
        entries, strays = history_of(environment)
        wins = [first.returncode, second.returncode].count(0)
        checks.expect(len(entries) == wins and not strays,
                      said + ": one history entry per write: %s %s" % (entries, strays))


def many_writers_at_once(orvexctl, home, checks):
    sc.mount_tmpfs("/media/MANY")
    player = "/media/MANY/settings.dat"
    with open(player, "wb") as made:
        made.write(player_bytes())
    os.chmod(player, 0o444)
    environment = fresh_data(home, "data-many")
    runs = [start(orvexctl, environment, "--device", "/media/MANY", "set",
                  "fm.a=%.1f" % (88.0 + number / 10)) for number in range(20)]
    ended = [run.communicate(timeout=LIMIT) for run in runs]
    wins = [run for run in runs if run.returncode == 0]
    checks.expect(len(wins) >= 1, "twenty writers: at least one succeeds (%d)" % len(wins))
    checks.expect(all(run.returncode == 0 or refused_in_one_line(run.returncode, err)
                      for run, (out, err) in zip(runs, ended)),
                  "twenty writers: every other is refused in one line")
    entries, strays = history_of(environment)
    numbers = sorted(int(os.path.basename(entry).split("-")[1]) for entry in entries)
    checks.expect(len(entries) == len(wins) and numbers == list(range(1, len(wins) + 1)),
                  "twenty writers: one entry per success, numbered 1 to %d: %s"
                  % (len(wins), entries))
    checks.expect(not strays, "twenty writers: no temporary file stays: %s" % strays)
    kept = set()
    for entry in entries:
        with open(entry, "rb") as stored:
            kept.add(stored.read())
    checks.expect(len(kept) == len(entries), "twenty writers: each entry holds another state")


HELD_BACK = 0.3  # seconds the helper's call on the player is held back: less than the
# half second a write under way is let finish once the program is asked to end


def children_of(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as listed:
            return [int(child) for child in listed.read().split()]
    except OSError:
        return []


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as listed:
            return listed.read()
    except OSError:
        return b""


def signal_during_the_helpers_call(tracer, number):
    """Sends `number` to orvexctl (the tracer's child) once its drive helper
    rewrites the player, while the helper's call is held back."""
    until = time.monotonic() + LIMIT
    while time.monotonic() < until:
        for program in children_of(tracer):
            if any(b"rewrite" in command_line(helper) for helper in children_of(program)):
                time.sleep(HELD_BACK / 3)
                os.kill(program, number)
                return
        time.sleep(0.01)


def signals_during_a_write(orvexctl, home, checks):
    if shutil.which("strace") is None:
        checks.expect(False, "strace is installed (scripts/install-deps.sh test)")
        return
    sc.mount_tmpfs("/media/SIG")
    player = "/media/SIG/settings.dat"
    held_back = "delay_enter=%d:when=1" % (HELD_BACK * 1e6)
    cases = [
        ("SIGINT at the player's write", signal.SIGINT,
         ["-P", player, "-e", "trace=pwrite64", "-e", "inject=pwrite64:" + held_back]),
        ("SIGTERM at the player's fsync", signal.SIGTERM,
         ["-P", player, "-e", "trace=fsync", "-e", "inject=fsync:" + held_back]),
        ("SIGTERM at the history's write", signal.SIGTERM,
         ["-e", "trace=pwrite64", "-e", "inject=pwrite64:signal=SIGTERM:when=1"]),
        ("SIGHUP as the history entry is named", signal.SIGHUP,
         ["-e", "trace=renameat2", "-e", "inject=renameat2:signal=SIGHUP:when=1"]),
    ]
    for level, (name, number, injection) in enumerate(cases):
        with open(player, "wb") as made:
            made.write(player_bytes())
        os.chmod(player, 0o444)
        environment = fresh_data(home, "data-signal")
        # The leak checker of a sanitizer build cannot run under ptrace.
        environment["ASAN_OPTIONS"] = ":".join(
            filter(None, [environment.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        run = start(orvexctl, environment, "--device", "/media/SIG", "set",
                    "contrast=%d" % level,
                    prefix=["strace", "-f", "-qq", "-o", os.devnull] + injection)
        if "delay_enter" in injection[-1]:
            signal_during_the_helpers_call(run.pid, number)
        out, err = run.communicate(timeout=LIMIT)
        with open(player, "rb") as stored:
            held = stored.read()
        checks.expect(run.returncode == 128 + number,
                      "%s: ends with status %d (%s) %s" % (name, 128 + number, run.returncode, err))
        checks.expect(held[CONTRAST] == 10 * level, name + ": the write is finished")
        checks.expect(os.stat(player).st_mode & 0o222 == 0, name + ": the file is read-only again")
        entries, strays = history_of(environment)
        checks.expect(len(entries) == 1 and not strays,
                      "%s: the history entry kept, no temporary file: %s %s"
                      % (name, entries, strays))


def main():
    sc.in_private_namespace()
    orvexctl = os.path.abspath(sys.argv[1])
    checks = sc.Checks()
    home = tempfile.mkdtemp(prefix="orvexctl-check-")
    try:
        sc.mount_tmpfs("/media")
        two_writers_on_a_slow_player(orvexctl, home, checks)
        many_writers_at_once(orvexctl, home, checks)
        signals_during_a_write(orvexctl, home, checks)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
