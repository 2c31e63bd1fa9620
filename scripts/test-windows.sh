#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the whole program and every test suite, the window's among
# them, for 64-bit Windows with MinGW-w64 against our own Qt build
# (scripts/build-qt-windows.sh, cached), then runs the tests under Wine in a
# fresh prefix. Drive letters D:, E: and F: are mapped to temporary folders
# so that the device locator and the attribute handling meet real Windows
# drives: D: and F: hold a settings file, E: does not, and F: must win.
# Among the tests: the Windows zip, installer and source tarball made
# (scripts/package-windows.sh) and tried as a user would, each in a fresh
# prefix of its own (scripts/test-windows-package.sh), the resources of the
# executables read back (scripts/check-windows-resources.sh), and the
# window's captions on Qt's real Windows platform (scripts/test-windows-fonts.sh).
#
#   ORVEX_WINDOWS_BUILD_DIR  build folder (default: build/windows)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${ORVEX_WINDOWS_BUILD_DIR:-build/windows}
jobs=$(nproc)
started=$SECONDS

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-wine.XXXXXX")
source scripts/wine-env.sh "$work"
boot_pid=
cleanup() {
  if [ -n "$boot_pid" ]; then kill "$boot_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== Windows build (MinGW-w64) and tests under Wine, prefix $WINEPREFIX"
# One server, kept for every test process rather than one per process; the
# prefix boots while the compiler works.
mkdir -p "$WINEPREFIX"
wineserver -p >>"$work/wineboot.log" 2>&1
wineboot -i >"$work/wineboot.log" 2>&1 &
boot_pid=$!

qt_started=$SECONDS
qt_prefix=$(bash scripts/build-qt-windows.sh)
qt_built=$SECONDS
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_BUILD_UI=ON -DCMAKE_PREFIX_PATH="$qt_prefix"
cmake --build "$build_dir" -j"$jobs"
built=$SECONDS

if ! wait "$boot_pid"; then
  boot_pid=
  cat "$work/wineboot.log" >&2
  echo "wineboot failed" >&2
  exit 1
fi
boot_pid=

# A 621-byte settings file: the player's file size, with recognisable bytes.
make_settings() { head -c 621 /dev/urandom >"$1"; }
mkdir -p "$work/drive-d" "$work/drive-e" "$work/drive-f"
make_settings "$work/drive-d/settings.dat"
make_settings "$work/drive-f/SETTINGS.DAT" # as a player's FAT may list it
echo "no settings here" >"$work/drive-e/readme.txt"
for letter in d e f; do
  ln -sfn "$work/drive-$letter" "$WINEPREFIX/dosdevices/$letter:"
done
export ORVEX_WINE_DRIVES="D:settings.dat E: F:SETTINGS.DAT"
# Wine's mount manager reads dosdevices when its service starts: restart the
# server so that the new letters appear in the drive list.
# The services start again with the first program; start them here, so that
# they do not inherit (and hold open) the output pipe of a test.
wineserver -k
wineserver -p >>"$work/wineboot.log" 2>&1
wineboot >>"$work/wineboot.log" 2>&1

# z: is the Unix root; a settings file there would be one more candidate.
if [ -e /settings.dat ] || [ -e /SETTINGS.DAT ]; then
  echo "warning: /settings.dat exists and is visible as Z:\\settings.dat" >&2
fi

# A Qt plugin that is missing shows as a hang, not an error: keep the timeout.
status=0
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 120 || status=$?
wineserver -k 2>/dev/null || true
tested=$SECONDS

echo "== Windows run: Qt $((qt_built - qt_started))s, build $((built - qt_built))s," \
  "tests (the zip, the installer and their checks among them) $((tested - built))s, total $((SECONDS - started))s"
exit "$status"
