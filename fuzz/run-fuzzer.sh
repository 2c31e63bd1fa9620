#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one libFuzzer target on its committed seed corpus for SECONDS. New
# inputs go to a scratch corpus in WORK; the committed seeds stay as they
# are. A crash, a leak or a broken invariant fails the run; the input that
# caused it is left in WORK/artifacts/.
#   run-fuzzer.sh FUZZER NAME SECONDS WORK
set -euo pipefail
fuzzer=$1 name=$2 seconds=$3 work=$4
source_dir=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work/artifacts"
mkdir -p "$work/corpus" "$work/artifacts"
dictionary=()
[ -f "$source_dir/$name.dict" ] && dictionary=(-dict="$source_dir/$name.dict")
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "${dictionary[@]}" "$work/corpus" "$source_dir/corpus/$name"
