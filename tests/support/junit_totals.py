#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints each build's test count from the JUnit file its CTest run wrote,
and the counts over all builds; a build without a file did not get as far
as its tests.

    junit_totals.py NAME=FILE...
"""
import sys
import xml.etree.ElementTree as ElementTree


def main() -> int:
    totals = {"tests": 0, "failures": 0, "skipped": 0}
    missing = []
    for argument in sys.argv[1:]:
        name, path = argument.split("=", 1)
        try:
            suite = ElementTree.parse(path).getroot()
        except (OSError, ElementTree.ParseError):
            print(f"{name}: no test results")
            missing.append(name)
            continue
        # Counted case by case: a test CTest did not run because its
        # fixture failed counts as failed.
        counts = {"tests": 0, "failures": 0, "skipped": 0}
        for case in suite.iter("testcase"):
            counts["tests"] += 1
            if case.find("skipped") is not None or case.get("status") == "disabled":
                counts["skipped"] += 1
            elif case.find("failure") is not None or case.get("status") != "run":
                counts["failures"] += 1
        for key in totals:
            totals[key] += counts[key]
        print(f"{name}: {counts['tests']} tests, {counts['failures']} failed, {counts['skipped']} skipped"
              f" ({float(suite.get('time', 0)):.0f} s)")
    print(f"all builds: {totals['tests']} tests, {totals['failures']} failed, {totals['skipped']} skipped"
          + (f"; no results from {', '.join(missing)}" if missing else ""))
    return 1 if totals["failures"] or missing else 0


if __name__ == "__main__":
    sys.exit(main())
