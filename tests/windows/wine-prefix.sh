#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh Wine prefix in FOLDER for the tests that run under Wine, with a
# server kept running for all of them, and its removal.
#   wine-prefix.sh suites FOLDER   drives D: and F: hold a settings file, E: does
#                                  not (the suites' ORVEX_WINE_DRIVES); F: must win
#   wine-prefix.sh zip FOLDER      drive D: empty, E: empty for the player the
#   wine-prefix.sh setup FOLDER    release's test makes
#   wine-prefix.sh msi FOLDER
#   wine-prefix.sh captions FOLDER             no drives, the fonts Wine finds here
#   wine-prefix.sh keys FOLDER                 no drives (the window's key checks use --demo)
#   wine-prefix.sh volume FOLDER               no drives (the volume messages' hidden window)
#   wine-prefix.sh captions-wine-fonts FOLDER  no drives, Wine's own fonts (Debian's
#                                  fonts-wine, with its "MS Sans Serif") in the
#                                  prefix, as a Windows machine has fonts of its own
#   wine-prefix.sh stop FOLDER     ends the server and removes FOLDER
#   wine-prefix.sh run FOLDER PROGRAM [ARGUMENT...]   runs a Windows program in the prefix
# The server and Wine's services write into FOLDER/wine.log, never into the
# output of the command that started them: CTest waits for a test's output to
# close before the next test may start.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
what=$1
folder=$2
shift 2
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
if [ "$what" = captions-wine-fonts ]; then
  # Debian's fonts-wine, fetched once into the cache by apt's own client and
  # unpacked in the prefix only (installed, every Wine run would see it).
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/orvex-settings
  if ! ls "$cache"/fonts-wine_*.deb >/dev/null 2>&1; then
    mkdir -p "$cache"
    (cd "$cache" && apt-get download -qq fonts-wine >&2)
  fi
  fonts_deb=$(ls "$cache"/fonts-wine_*.deb | head -n1)
fi
source "$source_dir/scripts/wine-env.sh" "$folder"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

case "$what" in
  run)
    # Under load Wine now and then ends a program before it starts, with a
    # failure and not a word: such a start is made once more. A program
    # that ran says something (a test suite always does).
    out=$(mktemp)
    status=0
    "$wine" "$@" >"$out" 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
      status=0
      "$wine" "$@" >"$out" 2>&1 || status=$?
    fi
    cat "$out"
    rm -f "$out"
    exit "$status"
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    rm -rf "$folder"
    exit 0
    ;;
  suites | zip | setup | msi | captions | captions-wine-fonts | keys | volume) ;;
  *) echo "usage: $0 suites|zip|setup|msi|captions|captions-wine-fonts|keys|volume|stop|run FOLDER ..." >&2; exit 2 ;;
esac

log=$folder/wine.log
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX" "$folder"/drive-*
mkdir -p "$WINEPREFIX"
# One server, kept for every test process rather than one per process.
if ! { wineserver -p && wineboot -i; } >>"$log" 2>&1 </dev/null; then
  cat "$log" >&2
  echo "wineboot failed" >&2
  exit 1
fi

if [ "$what" = suites ]; then
  # A 621-byte settings file: the player's file size, with recognisable bytes.
  mkdir -p "$folder/drive-d" "$folder/drive-e" "$folder/drive-f"
  head -c 621 /dev/urandom >"$folder/drive-d/settings.dat"
  head -c 621 /dev/urandom >"$folder/drive-f/SETTINGS.DAT" # as a player's FAT may list it
  echo "no settings here" >"$folder/drive-e/readme.txt"
  # Two players told apart by their drives' serials (Wine reads them from
  # these files when its server starts); E: has none.
  echo 1234abcd >"$folder/drive-d/.windows-serial"
  echo ORVEX-D >"$folder/drive-d/.windows-label"
  echo 5678ef01 >"$folder/drive-f/.windows-serial"
  letters=(d e f)
elif [ "$what" = zip ] || [ "$what" = setup ] || [ "$what" = msi ]; then
  mkdir -p "$folder/drive-d" "$folder/drive-e"
  letters=(d e)
else
  letters=()
fi
if [ "$what" = captions-wine-fonts ]; then
  dpkg-deb -x "$fonts_deb" "$folder/fonts-wine"
  cp "$folder"/fonts-wine/usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
for letter in "${letters[@]}"; do
  ln -sfn "$folder/drive-$letter" "$WINEPREFIX/dosdevices/$letter:"
done
# Wine's mount manager reads dosdevices and Wine the fonts folder when they
# start: restart the server so that the new letters and fonts are seen, and
# start the services here rather than in a test.
wineserver -k
{ wineserver -p && wineboot; } >>"$log" 2>&1 </dev/null

# z: is the Unix root; a settings file there would be one more candidate.
if [ -e /settings.dat ] || [ -e /SETTINGS.DAT ]; then
  echo "warning: /settings.dat exists and is visible as Z:\\settings.dat" >&2
fi
echo "Wine prefix $WINEPREFIX, drives ${letters[*]:-C: and Z: only}"
