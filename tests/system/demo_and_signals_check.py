#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The demo keeps to its own folder, and signals end the editor cleanly.

    demo_and_signals_check.py EDITOR DEMO_DEVICE

- "--demo": "Sauvegarde " saves into the demo's own folder, never the user's
  backup; "Ecrire orvex" after an edit first keeps the demo player's earlier
  bytes in the history inside the demo's folder, never in the user's; SIGTERM, SIGINT and SIGHUP end the program and remove the demo's
  folder, even when sent while the program starts; a demo folder left by a
  run whose process is gone is removed by the next "--demo", one whose
  process runs is left alone.
- SIGTERM while "l'orvex n'a pas été trouvé" is up ends the program with
  status 143, without the not-found line.
- SIGTERM while "Ecrire orvex" writes to a slow player (a FUSE drive of
  ours): the write is finished, the file made read-only again, then the
  program ends.
"""
import glob
import os
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 30
# Where the design puts two of the file buttons, in pixels from the window's
# top left corner: their middle.
SAVE_BACKUP = (312, 36)
WRITE_PLAYER = (132, 36)
# The A<>B-Rec frame's "Saut 10 titres" option; the demo's player holds
# "Enregistrement" there.
SKIP_TEN_TITLES = (56, 340)


def demo_folders(temporary):
    return sorted(glob.glob(os.path.join(temporary, "orvex-demo-*")))


def main():
    sc.in_private_namespace()
    editor, demo_device = sys.argv[1], sys.argv[2]
    checks = sc.Checks()
    display = sc.Display()
    home = tempfile.mkdtemp(prefix="orvex-check-home-")
    temporary = os.path.join(home, "tmp")
    os.makedirs(temporary)
    os.environ["TMPDIR"] = temporary
    beside_program = os.path.join(os.path.dirname(editor), "settings.dat")
    before = os.stat(beside_program).st_mtime_ns if os.path.exists(beside_program) else None
    try:
        # A folder left by a killed run, and one of a run still going (ours).
        abandoned = os.path.join(temporary, "orvex-demo-999999999-abcdef")
        in_use = os.path.join(temporary, "orvex-demo-%d-ghijkl" % os.getpid())
        for folder in (abandoned, in_use):
            os.makedirs(os.path.join(folder, "orvex"))

        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            name = signal.Signals(number).name
            run = sc.Editor(editor, display, ["--demo"], home=home)
            window = run.wait_for_window(LIMIT)
            if not checks.expect(window is not None, name + ": the demo's window shows"):
                run.stop()
                continue
            mine = [f for f in demo_folders(temporary) if "-%d-" % run.process.pid in f]
            checks.expect(len(mine) == 1, name + ": the demo has its folder")
            if number == signal.SIGTERM:
                checks.expect(not os.path.exists(abandoned),
                              "a demo folder whose process is gone is removed")
                checks.expect(os.path.exists(in_use), "a demo folder in use is left alone")
                run.click(window, *SAVE_BACKUP)
                saved = [os.path.join(f, "sauvegarde", "settings.dat") for f in mine]
                deadline = time.monotonic() + LIMIT
                while time.monotonic() < deadline and not all(map(os.path.exists, saved)):
                    time.sleep(0.05)
                checks.expect(all(map(os.path.exists, saved)),
                              "the demo's backup goes to its own folder")
                player = os.path.join(mine[0], "orvex", "settings.dat")
                with open(player, "rb") as stored:
                    earlier = stored.read()
                history = os.path.join(mine[0], "history")
                run.click(window, *SKIP_TEN_TITLES)
                run.click(window, *WRITE_PLAYER)
                kept = []
                deadline = time.monotonic() + LIMIT
                while time.monotonic() < deadline and not kept:
                    kept = glob.glob(os.path.join(history, "settings-*.dat"))
                    time.sleep(0.05)
                if checks.expect(len(kept) == 1, "a demo write keeps one history entry in its folder"):
                    with open(kept[0], "rb") as entry:
                        checks.expect(entry.read() == earlier,
                                      "the history holds the demo player's earlier bytes")
            run.process.send_signal(number)
            status = run.wait(LIMIT)
            checks.expect(status == 128 + number, "%s: ends with status %d (%s)"
                          % (name, 128 + number, status))
            checks.expect(not any(map(os.path.exists, mine)), name + ": the demo's folder is gone")
            run.stop()
        # A request while the program starts, before its window's first
        # picture: it ends the program all the same, and whatever the moment,
        # no demo folder is left behind.
        for delay in (0.0, 0.005, 0.01, 0.02, 0.04, 0.08, 0.16):
            run = sc.Editor(editor, display, ["--demo"], home=home)
            time.sleep(delay)
            run.process.send_signal(signal.SIGTERM)
            status = run.wait(LIMIT)
            checks.expect(status in (128 + signal.SIGTERM, -signal.SIGTERM),
                          "SIGTERM %g s after the start: the program ends (%s)" % (delay, status))
            left = [f for f in demo_folders(temporary) if "-%d-" % run.process.pid in f]
            checks.expect(not left, "SIGTERM %g s after the start: no demo folder left" % delay)
            run.stop()
        # A request while "l'orvex n'a pas été trouvé" is up ends the program
        # as asked, without saying the player was not found.
        empty = os.path.join(home, "empty")
        os.makedirs(empty)
        run = sc.Editor(editor, display, ["--device", empty], home=home)
        box = run.wait_for_window(LIMIT)
        if checks.expect(box is not None, "--device on an empty folder: the box shows"):
            run.process.send_signal(signal.SIGTERM)
            status = run.wait(LIMIT)
            checks.expect(status == 128 + signal.SIGTERM,
                          "SIGTERM during the not-found box: ends with status 143 (%s)" % status)
            checks.expect("aucun settings.dat" not in run.stderr(),
                          "SIGTERM during the not-found box: no not-found line: "
                          + run.stderr()[-300:])
        run.stop()
        checks.expect(not os.path.exists(os.path.join(home, "data", "orvex-settings")),
                      "nothing in the user's data folder")
        after = os.stat(beside_program).st_mtime_ns if os.path.exists(beside_program) else None
        checks.expect(after == before, "no backup beside the program")

        # A signal during the player's write.
        sc.mount_tmpfs("/media")
        content = os.path.join(home, "player.dat")
        subprocess_player = os.path.join(home, "made")
        os.makedirs(subprocess_player)
        sc.subprocess.run([demo_device, subprocess_player], check=True,
                          stdout=sc.subprocess.DEVNULL)
        os.rename(os.path.join(subprocess_player, "settings.dat"), content)
        drive = sc.FaultDrive("/media/ORVEX", "slow-write", content)
        try:
            run = sc.Editor(editor, display, ["--device", "/media/ORVEX"], home=home)
            window = run.wait_for_window(LIMIT)
            if checks.expect(window is not None, "a slow player: the window shows"):
                checks.expect(os.stat("/media/ORVEX/settings.dat").st_mode & 0o222 != 0,
                              "a slow player: its file starts writable")
                run.click(window, *WRITE_PLAYER)
                time.sleep(1)
                run.process.send_signal(signal.SIGTERM)
                status = run.wait(LIMIT)
                checks.expect(status == 128 + signal.SIGTERM,
                              "SIGTERM during the write: ends with status 143 (%s)" % status)
                # The window ends at once; the drive helper finishes the
                # write in hand by itself.
                until = time.monotonic() + 10
                while (os.stat("/media/ORVEX/settings.dat").st_mode & 0o222 != 0
                       and time.monotonic() < until):
                    time.sleep(0.05)
                checks.expect(os.stat("/media/ORVEX/settings.dat").st_mode & 0o222 == 0,
                              "SIGTERM during the write: the file is read-only again")
            run.stop()
        finally:
            drive.stop()
    finally:
        display.stop()
        sc.shutil.rmtree(home, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
