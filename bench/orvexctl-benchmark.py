#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl's start-up against cat's, pair by pair in one run.

Each round runs `cat DIR/settings.dat` and `orvexctl --device DIR get
contrast` one after the other (in alternating order), each started with
posix_spawn and timed from start to exit; then each once more under GNU
time for its peak memory (%M, kB). A pair's ratio is orvexctl's figure over
cat's in the same round. Prints the median and the 90th percentile of the
ratios and whether the medians meet 3x (time) and 2.5x (memory).

    orvexctl-benchmark.py ORVEXCTL [ROUNDS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

TIME_GOAL = 3.0
MEMORY_GOAL = 2.5


def spawn_and_wait(argv):
    with open(os.devnull, "wb") as null:
        started = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv} failed")
    return elapsed


def peak_kb(argv):
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *argv],
                       stdout=subprocess.DEVNULL, check=True)
        return int(report.read().split()[-1])


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    program = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with tempfile.TemporaryDirectory() as player:
        path = os.path.join(player, "settings.dat")
        with open(path, "wb") as f:
            f.write(bytes(615) + bytes([50]) + bytes(5))
        cat = ["/bin/cat", path]
        ctl = [program, "--device", player, "get", "contrast"]
        for argv in (cat, ctl):  # warm the page cache
            spawn_and_wait(argv)
        times, memory, cat_times, ctl_times = [], [], [], []
        for i in range(rounds):
            order = (cat, ctl) if i % 2 == 0 else (ctl, cat)
            measured = {id(argv): spawn_and_wait(argv) for argv in order}
            cat_times.append(measured[id(cat)])
            ctl_times.append(measured[id(ctl)])
            times.append(measured[id(ctl)] / measured[id(cat)])
            memory.append(peak_kb(ctl) / peak_kb(cat))
    print(f"{rounds} pairs: cat {statistics.median(cat_times) * 1e3:.2f} ms, "
          f"orvexctl {statistics.median(ctl_times) * 1e3:.2f} ms (medians)")
    print(f"time ratio: median {statistics.median(times):.2f}, 90th percentile "
          f"{percentile(times, 0.9):.2f} (goal {TIME_GOAL})")
    print(f"memory ratio: median {statistics.median(memory):.2f}, 90th percentile "
          f"{percentile(memory, 0.9):.2f} (goal {MEMORY_GOAL})")
    met = statistics.median(times) <= TIME_GOAL and statistics.median(memory) <= MEMORY_GOAL
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
