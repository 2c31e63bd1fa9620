#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang++ in build/fuzz and runs each on its
# committed seed corpus for a fixed time (30 seconds unless
# ORVEX_FUZZ_SECONDS says otherwise). A crash, a leak or a broken invariant
# fails the run; the input that caused it is left in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${ORVEX_FUZZ_SECONDS:-30}
jobs=$(nproc)
build=build/fuzz

echo "== Fuzzers, ${seconds} s each"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVEX_WERROR=ON -DORVEX_FUZZ=ON -DORVEX_BUILD_UI=OFF -DORVEX_BUILD_TESTS=OFF
cmake --build "$build" -j"$jobs" --target orvex_fuzz_stations orvex_fuzz_settings

for target in stations settings; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts"
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  echo "-- orvex_fuzz_$target"
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/fuzz/orvex_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts" "${dictionary[@]}" "$work" "fuzz/corpus/$target"
done
