#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Peak memory and time to the window on very long station lists.

    bench/cities-benchmark.py BUILD_FOLDER [RUNS]

Copies the editor into a temporary folder with a station list of 10^6 and
then 5x10^6 cities beside it (about 48 bytes a city), starts it on a sample
player under Xvfb, and gives the time from start to the first window shown
(on the long lists, the box saying the list was cut, at the end of start-up),
then the process's peak resident memory (VmHWM) a second after. Medians of RUNS runs (3 by default).
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "system"))
import systemcheck as sc  # noqa: E402


def write_list(path, cities):
    line = "Ville%07d*;75;87.5;Radio Un;101.1;Radio Deux\r\n"
    with open(path, "w", encoding="latin-1") as out:
        for chunk in range(0, cities, 100000):
            out.write("".join(line % n for n in range(chunk, min(cities, chunk + 100000))))


def peak_memory(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = tempfile.mkdtemp(prefix="orvex-cities-")
    display = sc.Display()
    try:
        program = os.path.join(work, "orvex-settings")
        shutil.copy(os.path.join(build, "ui", "orvex-settings"), program)
        player = os.path.join(work, "player")
        os.makedirs(player)
        sc.subprocess.run([os.path.join(build, "ui", "orvex-demo-device"), player], check=True,
                          stdout=sc.subprocess.DEVNULL)
        print("cities    | list (MB) | window shown (s) | peak memory (MB)")
        for cities in (13, 10**6, 5 * 10**6):
            stations = os.path.join(work, "station_fm2.csv")
            if cities == 13:
                shutil.copy(os.path.join(build, "ui", "station_fm2.csv"), stations)
            else:
                write_list(stations, cities)
            shown, memory = [], []
            for _ in range(runs):
                run = sc.Editor(program, display, ["--device", player], home=work)
                window = run.wait_for_window(120)
                shown.append(time.monotonic() - run.started)
                time.sleep(1)
                memory.append(peak_memory(run.process.pid))
                run.stop()
                del window
            print("%9d | %9.0f | %16.2f | %16.1f" % (
                cities, os.path.getsize(stations) / 1e6, statistics.median(shown),
                statistics.median(memory)))
    finally:
        display.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
