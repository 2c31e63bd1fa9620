#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the real editor on a sample player, on the display and the
accessibility bus of the session it runs in (tests/support/session.py), and
checks what a screen reader hears of it (check_window.py). The editor must
still be running when the check ends; it is then stopped. Leaves the whole
accessible tree and the editor's log in OUT.

    test_window.py --program orvex-settings --demo-device orvex-demo-device --out DIR
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTRAST = 7  # what orvex-demo-device writes


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--demo-device", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()

    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    with tempfile.TemporaryDirectory(prefix="orvex-accessibility.") as work:
        player = os.path.join(work, "player")
        os.mkdir(player)
        subprocess.run([options.demo_device, player], check=True, stdout=subprocess.DEVNULL)

        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with open(os.path.join(options.out, "editor.log"), "wb") as log:
            editor = subprocess.Popen([options.program, "--device", player], env=env, stdin=subprocess.DEVNULL,
                                      stdout=log, stderr=log)
        try:
            check = [sys.executable, os.path.join(HERE, "check_window.py"), "--contrast", str(CONTRAST),
                     "--dump", options.out]
            try:
                status = subprocess.run(check, timeout=90).returncode
            except subprocess.TimeoutExpired:
                print("the check did not finish within 90 s")
                status = 1
            if editor.poll() is not None:
                print(f"the editor stopped by itself with status {editor.returncode} "
                      f"(see {options.out}/editor.log)")
                status = 1
        finally:
            if editor.poll() is None:
                editor.kill()
            editor.wait()
    return status


if __name__ == "__main__":
    sys.exit(main())
