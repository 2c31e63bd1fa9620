#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the same random runs of loads and edits through the window of two
# trees and compares what each showed after every step (bytes, status line,
# message boxes in order, buttons, every control of a made page).
#   scripts/differential-check.sh OLD_SOURCE OLD_BUILD NEW_SOURCE NEW_BUILD [RUNS] [STEPS]
# Each build must have built orvex-settings and its libraries. A NEW tree
# whose window holds the editor model is told by core/EditorModel.h.
set -euo pipefail
driver="$(cd "$(dirname "$0")/.." && pwd)/tests/differential/DifferentialRun.cpp"
runs=${5:-50}
steps=${6:-60}
work=$(mktemp -d -t orvex-differential.XXXXXX)
trap 'rm -rf "$work"' EXIT
build_driver() { # source build output
  local flags=()
  [ -e "$1/core/EditorModel.h" ] && flags+=(-DORVEX_MODEL)
  g++ -std=c++20 -O1 -fPIC "${flags[@]}" -I"$1" $(pkg-config --cflags Qt6Widgets) "$driver" \
    "$2/ui/liborvex_ui.a" "$2/core/liborvex_core.a" "$2/device/liborvex_device.a" \
    "$2/stations/liborvex_stations.a" "$2/platform/liborvex_platform_fake.a" \
    "$2/platform/liborvex_platform.a" "$2/core/liborvex_core.a" "$2/stations/liborvex_stations.a" \
    $(pkg-config --libs Qt6Widgets) -lpthread -o "$3"
}
build_driver "$1" "$2" "$work/old"
build_driver "$3" "$4" "$work/new"
QT_QPA_PLATFORM=offscreen "$work/old" "$runs" "$steps" >"$work/old.txt" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$work/new" "$runs" "$steps" >"$work/new.txt" 2>/dev/null
echo "$(grep -c ' step ' "$work/old.txt") steps in $runs runs, $(grep -c '  box ' "$work/old.txt") message boxes"
if diff -u "$work/old.txt" "$work/new.txt" >"$work/diff.txt"; then
  echo "same after every step"
else
  head -60 "$work/diff.txt"
  exit 1
fi
