#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's captions as Windows draws them: the window tests' caption and
# letter checks, run under Wine on Qt's real Windows platform (not the
# offscreen one) in an Xvfb display, so the program draws with its carried
# font through Windows' own font engine. Twice, in fresh prefixes: with only
# the fonts Wine finds on this machine, and with Wine's own fonts (Debian's
# fonts-wine, with its "MS Sans Serif") installed in the prefix, as a
# Windows machine has its own: neither may change a caption.
#
#   test-windows-fonts.sh UI_TESTS_EXE [QT_PLATFORM]
# QT_PLATFORM defaults to "windows"; "windows:fontengine=freetype" tries Qt's
# FreeType engine instead.
set -euo pipefail
cd "$(dirname "$0")/.."

tests_exe=$(realpath "$1")
platform=${2:-windows}
filter='LayoutInvariants.*:CarriedFont.*:MainWindowTest.WritesIn8Point*'
# Debian's fonts-wine, fetched once into the cache by apt's own client and
# unpacked in the prefix only (installed, every Wine run would see it).
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orvex-settings
if ! ls "$cache"/fonts-wine_*.deb >/dev/null 2>&1; then
  mkdir -p "$cache"
  (cd "$cache" && apt-get download -qq fonts-wine >&2)
fi
fonts_deb=$(ls "$cache"/fonts-wine_*.deb | head -n1)

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-fonts.XXXXXX")
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "Windows fonts: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

status=0
for fonts in machine wine; do
  (
    source scripts/wine-env.sh "$work/$fonts"
    mkdir -p "$WINEPREFIX"
    wineserver -p
    wineboot -i >"$work/$fonts-wineboot.log" 2>&1 || { cat "$work/$fonts-wineboot.log" >&2; exit 1; }
    if [ "$fonts" = wine ]; then
      dpkg-deb -x "$fonts_deb" "$work/fonts-wine"
      cp "$work"/fonts-wine/usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
      # Wine reads the fonts folder as it starts.
      wineserver -k
      wineserver -p
    fi
    echo "== the window's captions under Wine on Qt's $platform platform, with the $fonts fonts"
    # The tests' own folder holds Qt's French texts; run from there.
    cd "$(dirname "$tests_exe")"
    ORVEX_TEST_PLATFORM=$platform timeout 300 wine "$tests_exe" --gtest_filter="$filter" \
      2> >(grep -v -e '^QStandardPaths' -e 'propagateSizeHints' >&2)
    wineserver -k
  ) || status=1
done
exit "$status"
