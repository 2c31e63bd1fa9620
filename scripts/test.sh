#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: a warnings-as-errors build, the editor on a
# real accessibility bus, the same build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build under Wine, the file handling
# on real FAT drives under qemu, a short run of each fuzzer, and the Debian
# package built, checked, installed, used under Xvfb and removed. Ends with
# one line counting every test run in all the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Everything ctest prints is kept too, for the total at the end.
count() { tee -a "$log"; }

echo "== Linux build, warnings as errors"
# The benchmark is built too, so it keeps compiling; it is not a test and does not run here.
cmake -S . -B build/werror -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_BENCHMARK=ON
cmake --build build/werror -j"$jobs"
ctest --test-dir build/werror --output-on-failure -j"$jobs" | count

echo "== What a screen reader hears of the real editor, on a real accessibility bus"
bash scripts/test-accessibility.sh build/werror | count

echo "== Linux build, address and undefined-behaviour sanitizers"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" | count

bash scripts/test-windows.sh | count
bash scripts/test-fat.sh | count
bash scripts/fuzz.sh

echo "== Debian package, installed and used as an ordinary user"
bash scripts/test-package.sh

# "100% tests passed, 0 tests failed out of 246" -> passed and failed, summed.
grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" |
  awk '{ total += $NF; failed += $4 } END { printf "all builds: %d passed, %d failed\n", total - failed, failed }'
