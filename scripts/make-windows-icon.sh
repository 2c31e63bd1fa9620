#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's Windows icon, ui/windows/orvex-settings.ico, from the
# same 32 x 32 picture as the window's icon (the XPM in ui/AppIcon.cpp): at
# 32 pixels in sixteen colours, as the window was designed, shrunk to 16, and
# at 256 pixels with each pixel grown as a square. Needs ImageMagick and icoutils;
# the result is kept in the tree, so builds need neither.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The XPM's strings, between the array's braces, as an XPM file.
{
  echo '/* XPM */'
  echo 'static const char* player[] = {'
  sed -n '/kPlayerXpm\[\] = {/,/^};/p' ui/AppIcon.cpp | sed '1d;$d'
  echo '};'
} >"$work/player.xpm"

convert "$work/player.xpm" "PNG32:$work/32.png"
convert "$work/player.xpm" -filter point -resize 256x256 "PNG32:$work/256.png"
convert "$work/player.xpm" -filter box -resize 16x16 "PNG32:$work/16.png"
# icotool stores a picture of at most sixteen colours with a 4-bit palette.
icotool -c -o ui/windows/orvex-settings.ico "$work/16.png" "$work/32.png" -r "$work/256.png"
icotool -l ui/windows/orvex-settings.ico
