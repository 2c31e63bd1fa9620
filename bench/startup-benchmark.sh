#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the editor and a bare Qt window of the same size and title
# alternately under Xvfb, on a sample player folder made by our codecs, and
# prints the median time to a mapped window and peak resident memory of each,
# with their ratios.
#   bench/startup-benchmark.sh [RUNS] [--with-text] [--wine]   (default 15 runs of each)
# --with-text also starts the bare window showing one line of text.
# --wine measures the Windows programs instead, cross-built with MinGW-w64
# against our Qt for Windows (scripts/build-qt-windows.sh) and started with
# Wine's loader in a fresh prefix whose drive E: is the player.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=15
extra=()
wine=false
for arg in "$@"; do
  case "$arg" in
    --with-text) extra+=(--with-text) ;;
    --wine) wine=true ;;
    *) runs=$arg ;;
  esac
done
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
if $wine; then
  bash scripts/install-deps.sh bench-windows
else
  bash scripts/install-deps.sh bench
fi

# The driver and the sample player maker run on Linux in either case.
# The bench and bench-windows presets: build/bench and build/bench-windows.
build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$jobs" >/dev/null
if $wine; then
  windows_build=build/bench-windows
  ORVEX_QT_WINDOWS=${ORVEX_QT_WINDOWS:-$(bash scripts/build-qt-windows.sh)}
  export ORVEX_QT_WINDOWS
  cmake --preset bench-windows >/dev/null
  cmake --build --preset bench-windows -j"$jobs" >/dev/null
  # Debian installs the 64-bit loader outside PATH.
  wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
fi

work=$(mktemp -d -t orvex-startup.XXXXXX)
cleanup() {
  /usr/bin/python3 tests/support/session.py xvfb stop "$work/session"
  if $wine; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The player: a 621-byte settings.dat written by our codecs.
player="$work/player"
mkdir "$player"
"$build"/ui/orvex-demo-device "$player" >/dev/null

# A display of our own, free of any window manager.
display=$(/usr/bin/python3 tests/support/session.py xvfb start "$work/session" --screen 1280x1024x24)

programs=(--bare "$build"/bench/orvex_bare_window --editor "$build"/ui/orvex-settings -- --device "$player")
if $wine; then
  # The programs as the zip holds them: stripped, the editor with its station
  # list and Qt's French texts beside it.
  mkdir -p "$work/windows/bare" "$work/windows/editor/translations"
  x86_64-w64-mingw32-strip -o "$work/windows/bare/orvex_bare_window.exe" "$windows_build/bench/orvex_bare_window.exe"
  x86_64-w64-mingw32-strip -o "$work/windows/editor/orvex-settings.exe" "$windows_build/ui/orvex-settings.exe"
  cp data/station_fm2.csv "$work/windows/editor/"
  cp "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_fr.qm" "$work/windows/editor/translations/"

  source scripts/wine-env.sh "$work"
  export DISPLAY="$display"
  # One server for every run, its services started once: a run pays for
  # starting a Windows program, not for starting Wine.
  mkdir -p "$WINEPREFIX"
  wineserver -p >>"$work/wine.log" 2>&1
  wineboot -i >>"$work/wine.log" 2>&1 || { cat "$work/wine.log" >&2; exit 1; }
  ln -sfn "$player" "$WINEPREFIX/dosdevices/e:"
  # The mount manager takes the new letter when its service starts again.
  wineserver -k
  wineserver -p >>"$work/wine.log" 2>&1
  wineboot >>"$work/wine.log" 2>&1
  programs=(--launcher "$wine64" --bare "$work/windows/bare/orvex_bare_window.exe"
            --editor "$work/windows/editor/orvex-settings.exe" -- --device 'E:\')
fi

# A desktop session has a session bus; without one, each Qt program would
# start its own through dbus-launch.
session=()
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
unset QT_QPA_PLATFORM
DISPLAY="$display" "${session[@]}" "$build"/bench/orvex_startup_benchmark --runs "$runs" "${extra[@]}" \
  --title "Paramètrage ORVEX firm. 3.296 (V2.0.)" "${programs[@]}"
