#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the same random runs of loads and edits through the window of two
# trees and compares what each showed after every step (bytes, status line,
# message boxes in order, buttons, every control of a made page).
#   scripts/differential-check.sh OLD_SOURCE OLD_BUILD NEW_SOURCE NEW_BUILD [RUNS] [STEPS]
#   scripts/differential-check.sh --shots OLD_SOURCE OLD_BUILD NEW_SOURCE NEW_BUILD
# --shots instead takes a picture of each of the five pages from each tree
# under Xvfb and compares them pixel by pixel (ImageMagick's compare -metric AE).
# Each build must have built orvex-settings and its libraries. A NEW tree
# whose window holds the editor model is told by core/EditorModel.h.
set -euo pipefail
shots=false
if [ "${1:-}" = --shots ]; then shots=true; shift; fi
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
if $shots; then
  session=(/usr/bin/python3 "$(cd "$(dirname "$0")/.." && pwd)/tests/support/session.py")
  display=$("${session[@]}" xvfb start "$work/session" --screen 1280x1024x24)
  trap '"${session[@]}" xvfb stop "$work/session"; rm -rf "$work"' EXIT
  mkdir "$work/old-shots" "$work/new-shots"
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$work/old" --shots "$work/old-shots" 2>/dev/null
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$work/new" --shots "$work/new-shots" 2>/dev/null
  status=0
  for page in 0 1 2 3 4; do
    differing=$(compare -metric AE "$work/old-shots/page-$page.png" "$work/new-shots/page-$page.png" null: 2>&1 || true)
    echo "page $page: $differing pixels differ"
    [ "$differing" = 0 ] || status=1
  done
  if [ -n "${ORVEX_SHOTS_KEEP:-}" ]; then mkdir -p "$ORVEX_SHOTS_KEEP"; cp -r "$work"/*-shots "$ORVEX_SHOTS_KEEP"/; fi
  exit $status
fi
QT_QPA_PLATFORM=offscreen "$work/old" "$runs" "$steps" >"$work/old.txt" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$work/new" "$runs" "$steps" >"$work/new.txt" 2>/dev/null
echo "$(grep -c ' step ' "$work/old.txt") steps in $runs runs, $(grep -c '  box ' "$work/old.txt") message boxes"
if diff -u "$work/old.txt" "$work/new.txt" >"$work/diff.txt"; then
  echo "same after every step"
else
  head -60 "$work/diff.txt"
  exit 1
fi
