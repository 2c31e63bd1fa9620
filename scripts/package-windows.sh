#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip, orvex-settings-<version>-windows-x86_64.zip: one
# folder holding the program (built against a static Qt, so one executable
# with everything it loads), orvexctl.exe (the console program beside it), the
# station list, Qt's French translations and LISEZMOI.txt. Unzipped anywhere, it runs; nothing to install.
# Cross-builds Qt first when it is not cached (scripts/build-qt-windows.sh).
# Prints the zip's path on the last line.
#
# The build is the windows-package preset's, build/windows-package.
#   ORVEX_QT_WINDOWS   Qt for Windows (default: what scripts/build-qt-windows.sh prints)
#   ORVEX_PACKAGE_DIR  where the zip goes (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows >&2

build_dir=build/windows-package
out_dir=${ORVEX_PACKAGE_DIR:-build}
version=$(sed -n 's/^project(orvex-settings VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=orvex-settings-$version
# Qt's French texts, from the host's Qt (the file is the same on every platform).
translation=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_fr.qm

ORVEX_QT_WINDOWS=${ORVEX_QT_WINDOWS:-$(bash scripts/build-qt-windows.sh)}
export ORVEX_QT_WINDOWS
cmake --preset windows-package >/dev/null
cmake --build --preset windows-package -j"$(nproc)" >&2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/translations"
x86_64-w64-mingw32-strip -o "$stage/$name/orvex-settings.exe" "$build_dir/ui/orvex-settings.exe"
x86_64-w64-mingw32-strip -o "$stage/$name/orvexctl.exe" "$build_dir/orvexctl/orvexctl.exe"
cp data/station_fm2.csv "$stage/$name/"
cp "$translation" "$stage/$name/translations/"
# For Notepad: a byte order mark says UTF-8, lines end in CR LF.
{ printf '\357\273\277'; sed 's/$/\r/' ui/windows/LISEZMOI.txt; } >"$stage/$name/LISEZMOI.txt"

mkdir -p "$out_dir"
zip_path=$(realpath "$out_dir")/$name-windows-x86_64.zip
rm -f "$zip_path"
(cd "$stage" && zip -q -X -r -9 "$zip_path" "$name")
echo "== $zip_path: $(du -h "$zip_path" | cut -f1)," \
  "orvex-settings.exe $(du -h "$stage/$name/orvex-settings.exe" | cut -f1)" >&2
echo "$zip_path"
