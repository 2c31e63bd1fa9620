#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl's own output that cannot be written, from the real program: to a
full device or a closed standard output, a command ends with status 1 and
says so on standard error; a closed pipe still ends it by SIGPIPE; and a
closed standard output never lets the player's file take its place. watch's
are in tests/system/watch_check.py, where it has players to report."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

SAID = "la sortie n'a pas pu être écrite : "


def main():
    orvexctl, demo_device = sys.argv[1], sys.argv[2]
    failed = []

    def expect(ok, what):
        print(("ok: " if ok else "FAILED: ") + what, flush=True)
        if not ok:
            failed.append(what)

    folder = tempfile.mkdtemp(prefix="orvex-output-")
    try:
        player = os.path.join(folder, "player")
        os.mkdir(player)
        subprocess.run([demo_device, player], check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"))
        settings = os.path.join(player, "settings.dat")

        def run(arguments, stdout, timeout=20):
            closed = stdout == "closed"
            done = subprocess.run(
                [orvexctl, "--device", player] + arguments, env=env, timeout=timeout,
                stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                stdout=None if closed else stdout,
                preexec_fn=(lambda: os.close(1)) if closed else None)
            return done.returncode, done.stderr.decode("utf-8", errors="replace")

        with open("/dev/full", "wb") as full:
            for arguments, where, stdout in (
                    (["set", "contrast=6"], "a full device", full),
                    (["set", "contrast=7"], "a closed output", "closed"),
                    (["show"], "a closed output", "closed")):
                status, err = run(arguments, stdout)
                expect(status == 1 and SAID in err,
                       f"{' '.join(arguments)} to {where}: status {status}, {err!r}")
        with open(settings, "rb") as written:
            content = written.read()
        expect(len(content) == 621, f"the player's file holds 621 bytes, no output: {len(content)}")
        shown = subprocess.run([orvexctl, "--device", player, "get", "contrast"], env=env,
                               capture_output=True, text=True)
        expect(shown.stdout == "7\n", f"both writes went through: contrast {shown.stdout!r}")

        # A reader that stops early ends the program by SIGPIPE, as before.
        reading = subprocess.Popen([orvexctl, "--device", player, "show"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        reading.stdout.read(1)
        reading.stdout.close()
        reading.wait(timeout=20)
        err = reading.stderr.read().decode("utf-8", errors="replace")
        expect(reading.returncode in (0, -signal.SIGPIPE) and SAID not in err,
               f"a closed pipe: status {reading.returncode}, {err!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
