# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The words users read beside the window say what the program does now:
the not-found advice no longer sends them to start it again (the window
opens by itself), both manual pages name the history's files as the history
writes them, and orvex-settings(1) tells of undo, the earlier states,
profiles, what will be written and the player followed."""
import re
import sys

root = sys.argv[1]


def read(path):
    with open(f"{root}/{path}", encoding="utf-8") as f:
        return f.read()


failures = []
# The form core/History.h documents, with the French manual's letters.
form = re.search(r'"(settings-N+-YYYYMMDDTHHMMSSZ\.dat)"', read("core/History.h")).group(1)
french = form.replace("YYYY", "AAAA").replace("DD", "JJ")
for page in ("data/linux/orvex-settings.1.in", "data/linux/orvexctl.1.in"):
    names = set(re.findall(r"settings-[A-Z0-9-]*T[A-Z]*Z\.dat", read(page)))
    if names != {french}:
        failures.append(f"{page} names the history's files {sorted(names)}, not {french}")

for path in ("core/Messages.h", "ui/windows/LISEZMOI.txt", "data/linux/orvex-settings.1.in"):
    text = re.sub(r'"\s*"', "", read(path))  # C++ strings joined again
    text = re.sub(r"\s+", " ", text)
    if "relancez le programme" in text:
        failures.append(f"{path} still tells the user to start the program again")

manual = re.sub(r"\s+", " ", read("data/linux/orvex-settings.1.in"))
for told in ("Ctrl+Z", "États précédents de l'orvex", "profil", "Ce qui sera écrit",
             "débranché", "la fenêtre s'ouvre"):
    if told not in manual:
        failures.append(f"orvex-settings(1) says nothing of « {told} »")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
