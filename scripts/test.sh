#!/usr/bin/env bash
# Builds and runs every test: a warnings-as-errors build, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build under
# Wine, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Linux build, warnings as errors"
cmake -S . -B build/werror -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON
cmake --build build/werror -j"$jobs"
ctest --test-dir build/werror --output-on-failure -j"$jobs"

echo "== Linux build, address and undefined-behaviour sanitizers"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

for extra in scripts/test-windows.sh scripts/fuzz.sh; do
  if [ -f "$extra" ]; then
    bash "$extra"
  fi
done
