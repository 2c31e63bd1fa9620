#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl's start-up against cat's, round by round in one run.

Each round runs `cat DIR/settings.dat`, `timeout 2 cat DIR/settings.dat`
(the shell's way to read a file without hanging on it: a child that can be
left, as orvexctl's look is) and `orvexctl --device DIR get contrast` one
after the other (in an order that turns each round), each started with
posix_spawn and timed from start to exit; then cat and orvexctl once more
under GNU time for their peak memory (%M, kB). A round's ratio is
orvexctl's figure over the other's in the same round. Prints the median and
the 90th percentile of the ratios and whether the medians meet the goals:
at most 0.85x the time of `timeout 2 cat` and 1.8x the memory of cat.

    orvexctl-benchmark.py ORVEXCTL [ROUNDS]

Run it on two cores of its own (taskset -c A,B) with a Release build.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

TIME_GOAL = 0.85  # against timeout 2 cat
MEMORY_GOAL = 1.8  # against cat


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
        timeout_cat = ["/usr/bin/timeout", "2", "/bin/cat", path]
        ctl = [program, "--device", player, "get", "contrast"]
        arms = [cat, timeout_cat, ctl]
        for argv in arms:  # warm the page cache
            spawn_and_wait(argv)
        measured = {id(argv): [] for argv in arms}
        plain, times, memory = [], [], []
        for i in range(rounds):
            order = arms[i % 3:] + arms[:i % 3]
            if i % 2:
                order.reverse()
            took = {id(argv): spawn_and_wait(argv) for argv in order}
            for argv in arms:
                measured[id(argv)].append(took[id(argv)])
            plain.append(took[id(ctl)] / took[id(cat)])
            times.append(took[id(ctl)] / took[id(timeout_cat)])
            memory.append(peak_kb(ctl) / peak_kb(cat))
    median_ms = {key: statistics.median(values) * 1e3 for key, values in measured.items()}
    print(f"{rounds} rounds: cat {median_ms[id(cat)]:.2f} ms, timeout 2 cat "
          f"{median_ms[id(timeout_cat)]:.2f} ms, orvexctl {median_ms[id(ctl)]:.2f} ms (medians)")
    print(f"time ratio to cat: median {statistics.median(plain):.2f}, 90th percentile "
          f"{percentile(plain, 0.9):.2f}")
    print(f"time ratio to timeout 2 cat: median {statistics.median(times):.2f}, 90th percentile "
          f"{percentile(times, 0.9):.2f} (goal {TIME_GOAL})")
    print(f"memory ratio to cat: median {statistics.median(memory):.2f}, 90th percentile "
          f"{percentile(memory, 0.9):.2f} (goal {MEMORY_GOAL})")
    met = statistics.median(times) <= TIME_GOAL and statistics.median(memory) <= MEMORY_GOAL
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1

if __name__ == "__main__":
    sys.exit(main())
