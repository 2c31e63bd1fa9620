#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""show, get and history --json, from the real program, each checked against
the documented schema; and the schema's own checks: it refuses what the
program must never print (a missing key, a time in another form)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import orvexctl_schema  # noqa: E402


def main():
    orvexctl, demo_device = sys.argv[1], sys.argv[2]
    failed = []

    def expect(ok, what):
        print(("ok: " if ok else "FAILED: ") + what, flush=True)
        if not ok:
            failed.append(what)

    folder = tempfile.mkdtemp(prefix="orvex-json-")
    try:
        player = os.path.join(folder, "player")
        os.mkdir(player)
        subprocess.run([demo_device, player], check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"))

        def run(*arguments):
            done = subprocess.run([orvexctl, "--device", player] + list(arguments), env=env,
                                  capture_output=True, text=True)
            if done.returncode != 0:
                raise SystemExit(f"orvexctl {' '.join(arguments)}: {done.returncode} {done.stderr}")
            return json.loads(done.stdout)

        show = run("show", "--json")
        expect(not orvexctl_schema.problems("show", show), "show --json conforms")
        got = run("get", "--json", "fm.a", "contrast", "power_off", "equalizer.jazz.1khz", "fm.a")
        expect(not orvexctl_schema.problems("get", got), "get --json conforms")
        expect(list(got) == ["fm.a", "contrast", "power_off", "equalizer.jazz.1khz"]
               and all(got[key] == show[key] for key in got),
               f"get --json gives the keys named once, in order, as show does: {got}")
        expect(run("history", "--json") == [], "an empty history is []")
        for contrast in (3, 4, 5):
            subprocess.run([orvexctl, "--device", player, "set", f"contrast={contrast}"],
                           env=env, check=True, stdout=subprocess.DEVNULL)
        history = run("history", "--json")
        expect(not orvexctl_schema.problems("history", history), "history --json conforms")
        expect([entry["number"] for entry in history] == [1, 2, 3]
               and [entry["differing"] for entry in history] == [1, 1, 1],
               f"three states, numbered from the newest: {history}")

        # A data folder named in another encoding than UTF-8 (byte 0xff): the
        # document stays UTF-8 for a strict parser, and the path's own bytes
        # come in path_bytes.
        raw = os.path.join(os.fsencode(folder), b"donn\xe9es-\xff")
        other = dict(os.environ, XDG_DATA_HOME=os.fsdecode(raw))
        subprocess.run([orvexctl, "--device", player, "set", "contrast=6"], env=other,
                       check=True, stdout=subprocess.DEVNULL)
        done = subprocess.run([orvexctl, "--device", player, "history", "--json"], env=other,
                              capture_output=True, check=True)
        try:
            foreign = json.loads(done.stdout.decode("utf-8", errors="strict"))
        except ValueError as error:
            foreign = []
            expect(False, f"history --json of a non-UTF-8 path is UTF-8 JSON: {error}")
        expect(len(foreign) == 1 and not orvexctl_schema.problems("history", foreign),
               f"history --json of a non-UTF-8 path conforms: {foreign}")
        if foreign:
            expect("\ufffd" in foreign[0]["path"]
                   and bytes.fromhex(foreign[0]["path_bytes"]).startswith(raw + b"/"),
                   f"U+FFFD in the path, its bytes in path_bytes: {foreign[0]}")
        expect("path_bytes" not in history[0], "a UTF-8 path has no path_bytes")

        # The schema itself holds the program to its word.
        broken = dict(show)
        del broken["contrast"]
        expect(bool(orvexctl_schema.problems("show", broken)), "a show without a key is refused")
        expect(bool(orvexctl_schema.problems("get", {"contrast": 11})), "contrast 11 is refused")
        late = [dict(history[0], time="2027-01-02 05:40:47 UTC")]
        expect(bool(orvexctl_schema.problems("history", late)),
               "a time that is not ISO 8601 UTC is refused")
        expect(bool(orvexctl_schema.problems(
            "watch", {"event": "applied", "time": "2027-01-02T05:40:47Z", "folder": "/m",
                      "file": "/m/settings.dat"})), "an applied event without its changes is refused")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
