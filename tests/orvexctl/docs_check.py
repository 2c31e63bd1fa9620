#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl's bash completion and manual page as the build writes them,
checked against the real program: the completion offers the commands --help
lists and the keys show prints, and the page names every command and
renders without a warning.

    docs_check.py ORVEXCTL ORVEXCTL_DOCS TEMPLATE
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


def complete(script: str, line: str) -> list:
    words = line.split(" ")
    program = (f". {BASH_COMPLETION}; . {script}; COMP_WORDS=({' '.join(repr(w) for w in words)}); "
               f"COMP_CWORD={len(words) - 1}; COMP_LINE={line!r}; COMP_POINT=${{#COMP_LINE}}; "
               '_orvexctl 2>/dev/null; printf "%s\\n" "${COMPREPLY[@]}"')
    done = subprocess.run(["bash", "-c", program], capture_output=True, text=True, check=True)
    return [word for word in done.stdout.split("\n") if word]


def main() -> int:
    orvexctl, docs, template = (os.path.abspath(path) for path in sys.argv[1:4])
    failures = []

    def expect(condition: bool, what: str) -> None:
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        settings = os.path.join(folder, "settings.dat")
        with open(settings, "wb") as out:
            out.write(bytes(621))
        help_text = subprocess.run([orvexctl, "--help"], capture_output=True, text=True, check=True).stdout
        commands = re.findall(r"^  ([a-z]+)(?: |$)", help_text.split("Commandes :")[1].split("Source")[0], re.M)
        shown = subprocess.run([orvexctl, "--file", settings, "show"], capture_output=True, text=True,
                               check=True).stdout
        keys = [line.split()[0] for line in shown.splitlines()]
        expect(len(commands) >= 8 and len(keys) >= 89, f"--help lists {commands}, show {len(keys)} keys")

        if os.path.exists(BASH_COMPLETION):
            script = os.path.join(folder, "orvexctl")
            subprocess.run([docs, "completion", script], check=True)
            os.mkdir(os.path.join(folder, "player"))
            os.chdir(folder)
            cases = [
                ("orvexctl ", sorted(commands)),
                ("orvexctl --device " + folder + "/pl", [folder + "/player"]),
                ("orvexctl get ", sorted(keys)),
                ("orvexctl set sound.ba", ["sound.bass="]),
                ("orvexctl --file x get fm.preset", ["fm.preset"]),
                ("orvexctl import p --only fm,eq", ["fm,equalizer"]),
                ("orvexctl show --j", ["--json"]),
                # A command's own options only; those every command takes too.
                ("orvexctl show --", ["--device", "--file", "--backup", "--json", "--help", "--version",
                                      "--verbose"]),
                ("orvexctl set --", ["--device", "--dry-run", "--help", "--version", "--verbose"]),
                # A key's values after "key=", blanks and brackets escaped.
                ("orvexctl set power_off=", ["power_off=désactivé", "power_off=1\\ mn", "power_off=2\\ mn",
                                             "power_off=5\\ mn", "power_off=10\\ mn"]),
                ("orvexctl set contrast=1 equalizer.mode=L", ["equalizer.mode=Live\\ \\(concert\\)"]),
                ("orvexctl set sound.bass=1", ["sound.bass=1", "sound.bass=10"]),
                ("orvexctl set equalizer.jazz.62hz=-1", ["equalizer.jazz.62hz=-1", "equalizer.jazz.62hz=-10",
                                                        "equalizer.jazz.62hz=-11", "equalizer.jazz.62hz=-12"]),
                ("orvexctl set fm.a=", []),
            ]
            for line, wanted in cases:
                got = sorted(complete(script, line))
                expect(got == sorted(wanted), f"completing {line!r} gave {got[:12]}, not {wanted[:12]}")
        else:
            print("no bash-completion here: the completion is not tried")

        page = os.path.join(folder, "orvexctl.1")
        subprocess.run([docs, "manual", template, page], check=True)
        with open(page, encoding="utf-8") as text:
            roff = text.read()
        for command in commands:
            expect(f".TP\n\\fB{command}\\fR" in roff, f"the manual page has no entry for {command}")
        for group in ("general", "fm", "parameters", "equalizer", "sound"):
            expect(f".TP\n.B {group}\n" in roff, f"the manual page lists no keys of {group}")
        expect("orvexctl-docs:" not in roff, "a list left unfilled in the manual page")
        if shutil.which("man"):
            rendered = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                                      env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
            expect(rendered.returncode == 0 and not rendered.stderr.strip(),
                   f"man warns: {rendered.stderr.strip()[:400]}")
            expect("sound.bass" in rendered.stdout, "the rendered page names no key")
        else:
            print("no man here: the page is not rendered")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
