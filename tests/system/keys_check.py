#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window by real X key events (xdotool), on Linux or under Wine.

    keys_check.py EDITOR                          the Linux program, on a display of its own
    keys_check.py --wine PREFIX_FOLDER EDITOR.EXE  the Windows program in that Wine
                                                  prefix, on the session's display

Both run the editor with "--demo", so the player and its backup are the
demo's own, and need no superuser.

- One "erreur" box per press of "Ecrire orvex": with 86.0 in box A, the box
  is closed with Enter, and Enter is pressed again and again while it is
  still on the screen (under Wine without a window manager a closed box
  stays drawn for two seconds); no other box comes once it is gone. Enter
  on the focused "Ecrire orvex" then brings exactly one.
- "Ecrire orvex" pressed by Space after the player's file has gone: the
  button is disabled under the focus, and the next Space and Enter change
  nothing (before, the focus went on to "Lire sauvegarde", which loaded the
  backup over the edits, or could reach "Fin").
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 60
SOURCE = os.path.join(sc.HERE, os.pardir, os.pardir)
# Places in the window, in pixels from its top left corner (15 twips a pixel).
FM_PAGE = (132, 12)
BOX_A = (64, 105)
WRITE_PLAYER = (132, 36)
SAVE_BACKUP = (312, 36)
STATUS_LINE = (0, 48, 457, 25)  # left, top, width, height


class Run:
    """The editor under test and the display it is on."""

    def __init__(self, arguments):
        self.arguments = arguments
        self.wine = arguments.wine is not None
        self.home = tempfile.mkdtemp(prefix="orvex-keys-")
        self.process = None
        if self.wine:
            if not os.environ.get("DISPLAY"):
                sc.skip("no DISPLAY for Wine")
            self.env = self.wine_environment(arguments.wine)
            self.display = None
        else:
            self.display = sc.Display()
            self.env = self.display.environment()
            self.env.update(HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                            TMPDIR=self.home)

    @staticmethod
    def wine_environment(folder):
        # The environment tests/windows/wine-prefix.sh gives its programs.
        script = os.path.join(SOURCE, "scripts", "wine-env.sh")
        dump = subprocess.run(["bash", "-c", 'source "$0" "$1" && env -0', script, folder],
                              check=True, capture_output=True).stdout
        return dict(item.split("=", 1) for item in dump.decode().split("\0") if "=" in item)

    def start(self):
        self.stop()
        self.demo_before = set(self.demo_players())
        if self.wine:
            command = ["wine", self.arguments.editor, "--demo"]
        else:
            command = [self.arguments.editor, "--demo"]
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, cwd=self.home)
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline and self.process.poll() is None:
            windows = self.windows()
            if windows:
                time.sleep(1)  # the first paint
                self.window = windows[0]
                return True
            time.sleep(0.1)
        return False

    def demo_players(self):
        if self.wine:
            root = os.path.join(self.env["WINEPREFIX"], "drive_c", "users")
            return glob.glob(os.path.join(root, "**", "orvex-demo-*", "orvex", "settings.dat"),
                             recursive=True)
        return glob.glob(os.path.join(self.home, "orvex-demo-*", "orvex", "settings.dat"))

    def player(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            new = set(self.demo_players()) - self.demo_before
            if new:
                return new.pop()
            time.sleep(0.1)
        return None

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool"] + list(arguments), env=self.env, capture_output=True,
                              text=True)

    def windows(self):
        """The editor's visible windows, its own first: the window and its boxes."""
        found = self.xdotool("search", "--onlyvisible", "--name", "ORVEX firm")
        return sorted(found.stdout.split(), key=int) if found.returncode == 0 else []

    def click(self, place, window=None):
        self.xdotool("mousemove", "--window", window or self.window, str(place[0]),
                     str(place[1]), "click", "1")
        time.sleep(0.3)

    def key(self, window, *keys):
        # No window manager: the pointer over the window, so that the keys
        # go there, and its focus set as well.
        self.xdotool("mousemove", "--window", window, "20", "10")
        self.xdotool("windowfocus", window)
        self.xdotool("key", "--delay", "50", *keys)

    def status_pixels(self):
        left, top, width, height = STATUS_LINE
        shot = subprocess.run(["import", "-window", self.window, "-crop",
                               f"{width}x{height}+{left}+{top}", "rgb:-"],
                              env=self.env, capture_output=True)
        return shot.stdout

    def wait_for(self, condition, limit):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        return condition()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def end(self):
        self.stop()
        if self.display:
            self.display.stop()
        shutil.rmtree(self.home, ignore_errors=True)


def boxes(run):
    return max(0, len(run.windows()) - 1)


def one_box_per_press(run, checks):
    if not checks.expect(run.start(), "the window shows"):
        return
    run.click(FM_PAGE)
    run.click(BOX_A)
    run.key(run.window, "ctrl+a", "8", "6", "period", "0")
    run.click(WRITE_PLAYER)
    if not checks.expect(run.wait_for(lambda: boxes(run) == 1, 10), "\"erreur\" is shown"):
        return
    box = run.windows()[-1]
    run.key(box, "Return")
    presses = 1
    # Enter again while the closed box is still on the screen.
    deadline = time.monotonic() + 10
    while boxes(run) and time.monotonic() < deadline:
        time.sleep(0.3)
        if boxes(run):
            run.key(box, "Return")
            presses += 1
    checks.expect(run.wait_for(lambda: boxes(run) == 0, 10), "Enter closes the box")
    time.sleep(1.5)
    checks.expect(boxes(run) == 0,
                  f"no other box comes after {presses} press(es) of Enter while it was shown")
    # The focus is on "Ecrire orvex", which was clicked: Enter presses it, once.
    run.key(run.window, "Return")
    checks.expect(run.wait_for(lambda: boxes(run) == 1, 10), "Enter on \"Ecrire orvex\" shows it")
    time.sleep(1.5)
    checks.expect(boxes(run) == 1, "one box for one press")


def disabled_under_the_focus(run, checks):
    if not checks.expect(run.start(), "the window shows again"):
        return
    player = run.player()
    if not checks.expect(player is not None, "the demo's player is found"):
        return
    run.click(SAVE_BACKUP)  # "Lire sauvegarde" can be pressed now
    run.click(WRITE_PLAYER)  # and "Ecrire orvex" has the focus
    os.chmod(player, 0o600)
    os.unlink(player)
    run.key(run.window, "space")
    time.sleep(1)
    before = run.status_pixels()
    for key in ("space", "Return", "space"):
        run.key(run.window, key)
        time.sleep(0.5)
    checks.expect(run.process.poll() is None, "the editor is still running")
    checks.expect(boxes(run) == 0, "no box")
    checks.expect(before and run.status_pixels() == before,
                  "the keys after the button was disabled leave the status line as it was")
    checks.expect(not os.path.exists(player), "nothing is written")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine", metavar="PREFIX_FOLDER")
    parser.add_argument("editor")
    arguments = parser.parse_args()
    arguments.editor = os.path.abspath(arguments.editor)
    for tool in ("xdotool", "import"):
        if shutil.which(tool) is None:
            sc.skip("no " + tool)
    checks = sc.Checks()
    run = Run(arguments)
    try:
        one_box_per_press(run, checks)
        disabled_under_the_focus(run, checks)
    finally:
        run.end()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
