#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every C++ file git tracks in SOURCE is formatted as its
.clang-format says; clang-format names each place that is not.

    check_format.py SOURCE
"""
import subprocess
import sys


def main() -> int:
    source = sys.argv[1]
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--", "*.cpp", "*.h"], capture_output=True)
    if listed.returncode != 0:
        print(f"not a git work tree: {source} ({listed.stderr.decode().strip()})")
        return 1
    files = [name for name in listed.stdout.decode().split("\0") if name]
    checked = subprocess.run(["clang-format", "--dry-run", "-Werror", *files], cwd=source)
    print(f"{len(files)} files checked")
    return checked.returncode


if __name__ == "__main__":
    sys.exit(main())
