#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's Windows icon, ui/windows/orvex-settings.ico, from the
# drawings the window's icon is made of (ui/AppIcon.cpp), with the same tool
# that draws the Linux icon theme: 16, 24 and 32 pixels as drawn, 48 as the
# 24 with each pixel doubled and 256 as the 32 with each pixel grown to 8 x 8
# (stored as PNG, as Windows expects of a 256-pixel icon). Needs a Linux
# build of the tool and icoutils; the result is kept in the tree, so builds
# need neither.
#
#   ORVEX_ICON_BUILD_DIR  the Linux build folder to use (default: build/icons)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${ORVEX_ICON_BUILD_DIR:-build/icons}
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -DORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target orvex-export-icons >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$build_dir/orvex-export-icons" "$work" icon
png() { echo "$work/$1x$1/apps/icon.png"; }
icotool -c -o ui/windows/orvex-settings.ico "$(png 16)" "$(png 24)" "$(png 32)" "$(png 48)" -r "$(png 256)"
icotool -l ui/windows/orvex-settings.ico
