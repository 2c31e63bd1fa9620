#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drive locator's suite under Wine on busy cores: no run may hang.

    stress_locator.py ROUNDS RUN_PREFIX... -- EXE

Runs EXE --gtest_filter=*EveryDrive* --gtest_repeat=30 ROUNDS times (through
RUN_PREFIX, the suites' Wine prefix), with two busy loops of its own pinned
to the cores this test was given, so that the program's threads fight for
them. A round that does not end within its limit hung: the check says which
and fails. It prints the time of every round and of all of them.
"""
import os
import subprocess
import sys
import time

FILTER = "*EveryDrive*"
REPEAT = 30
# A round takes a few seconds even on two busy cores; one that takes this
# long is waiting for something that will not come.
ROUND_LIMIT = 75


def busy_loop(cores):
    return subprocess.Popen([sys.executable, "-c", "while True: pass"],
                            preexec_fn=lambda: os.sched_setaffinity(0, cores))


def main():
    rounds = int(sys.argv[1])
    split = sys.argv.index("--")
    prefix, exe = sys.argv[2:split], sys.argv[split + 1]
    cores = os.sched_getaffinity(0)
    print("cores:", ",".join(str(core) for core in sorted(cores)), flush=True)
    loops = [busy_loop(cores), busy_loop(cores)]
    hangs = 0
    failures = 0
    started = time.monotonic()
    try:
        for round_number in range(1, rounds + 1):
            begun = time.monotonic()
            run = subprocess.Popen(prefix + [exe, "--gtest_filter=" + FILTER,
                                             "--gtest_repeat=%d" % REPEAT, "--gtest_brief=1"],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                output, _ = run.communicate(timeout=ROUND_LIMIT)
            except subprocess.TimeoutExpired:
                hangs += 1
                print("round %d HUNG after %d s" % (round_number, ROUND_LIMIT), flush=True)
                # Wine runs the Windows program in the process it was
                # started as (the prefix's script execs it).
                run.kill()
                run.communicate()
                continue
            took = time.monotonic() - begun
            if run.returncode != 0:
                failures += 1
                print(output[-2000:])
            print("round %d: status %d, %.1f s" % (round_number, run.returncode, took), flush=True)
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()
    total = time.monotonic() - started
    print("figures: %d runs of %s, %d hung, %d failed, %.1f s in all on %d cores"
          % (rounds * REPEAT, FILTER, hangs, failures, total, len(cores)), flush=True)
    return 1 if hangs or failures else 0


if __name__ == "__main__":
    sys.exit(main())
