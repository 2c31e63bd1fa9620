#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the table of orvexctl's keys and groups in its reference
(docs/orvexctl.md; the README points to it) against the binding table, as
orvexctl-docs prints it: every group with exactly its keys, and every range
the table gives as the bindings have it.

    check_readme_keys.py DOCUMENT ORVEXCTL_DOCS

In a row, `a` … `b` stands for the group's keys from a to b in the table's
order, and `x.NAME.PART` for NAME in `...` and PART in `...` for every key
made of one word of each list.
"""
import re
import subprocess
import sys


def bindings(docs: str) -> list:
    listed = subprocess.run([docs, "keys"], capture_output=True, text=True, check=True).stdout
    rows = []
    for line in listed.splitlines():
        group, key, kind, low, high = line.split("\t")
        rows.append((group, key, kind, int(low), int(high)))
    return rows


def number(text: str) -> float:
    return float(text.replace("−", "-").replace(",", "."))


def main() -> int:
    readme, docs = sys.argv[1:3]
    rows = bindings(docs)
    with open(readme, encoding="utf-8") as text:
        lines = text.read().splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.startswith("| Group | Keys |"))
    except StopIteration:
        print(f"{readme}: no table \"| Group | Keys |\"")
        return 1
    failures = []
    described = {}
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        group = cells[0].strip("`")
        text = cells[1]
        in_group = [row for row in rows if row[0] == group]
        keys = [row[1] for row in in_group]
        named = []
        # `a` … `b`: the keys between, both included.
        for first, last in re.findall(r"`([^`]+)` … `([^`]+)`", text):
            if first in keys and last in keys:
                named += keys[keys.index(first):keys.index(last) + 1]
            else:
                failures.append(f"{group}: {first} … {last} are not both keys of the group")
        text_left = re.sub(r"`[^`]+` … `[^`]+`", "", text)
        # `x.NAME.PART` for NAME in `...` and PART in `...`
        for pattern, names, parts in re.findall(r"`([a-z_]+\.[A-Z]+\.[A-Z]+)` for [A-Z]+ in `([^`]+)` and [A-Z]+ in `([^`]+)`",
                                               text_left):
            prefix = pattern.split(".")[0]
            named += [f"{prefix}.{name}.{part}" for name in names.split() for part in parts.split()]
        text_left = re.sub(r"`[a-z_]+\.[A-Z]+\.[A-Z]+` for [A-Z]+ in `[^`]+` and [A-Z]+ in `[^`]+`", "", text_left)
        named += re.findall(r"`([a-z0-9_.]+)`", text_left)
        described[group] = named
        if sorted(named) != sorted(keys):
            missing = [key for key in keys if key not in named]
            extra = [key for key in named if key not in keys]
            failures.append(f"{group}: the table lacks {missing[:8]} and names {extra[:8]}")
        # A range in parentheses after a key, or after the row's last pattern.
        for key, low, high in re.findall(r"`([a-z0-9_.]+)` \((?:MHz, )?(−?[\d.,]+)(?:–| to )(−?[\d.,]+)", text):
            row = next((r for r in in_group if r[1] == key), None)
            if row is None:
                continue
            scale = 1000 if row[2] == "khz" else 1
            if (number(low), number(high)) != (row[3] / scale, row[4] / scale):
                failures.append(f"{key}: the table says {low} to {high}, the bindings {row[3] / scale} to "
                                f"{row[4] / scale}")
        for low, high in re.findall(r"\((−?\d+) to (−?\d+), as", text):
            gains = {(r[3], r[4]) for r in in_group if r[2] == "slider" and r[1].count(".") == 2}
            if gains != {(number(low), number(high))}:
                failures.append(f"{group}: the table says {low} to {high}, the bindings {sorted(gains)}")
    for group in sorted({row[0] for row in rows} - described.keys()):
        failures.append(f"the table has no row for the group {group}")
    for failure in failures:
        print(f"{readme}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
