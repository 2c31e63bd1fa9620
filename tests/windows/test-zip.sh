#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip as a user meets it, under Wine on the X display it is given:
# unpacked into the fresh prefix in PREFIX_FOLDER (tests/windows/wine-prefix.sh
# zip), into a folder whose name has a space and an accent; drive D: holds no
# player, E: a player whose settings.dat is hidden, system and read-only. The
# program must start and show its window; one option chosen and "Ecrire
# orvex" pressed, at their places on the screen, must change exactly that
# byte of E:\settings.dat (which also shows that E: is the drive it found)
# and leave the file hidden, system and read-only; "Fin" must end it. Then
# orvexctl.exe from the zip, as from a console: it finds E:, takes an
# accented value, prints French text in UTF-8 and leaves the file hidden,
# system and read-only. Screenshots are kept for the log.
#
#   test-zip.sh ZIP WINDOWS_BUILD_DIR SCREENSHOT_DIR PREFIX_FOLDER
# WINDOWS_BUILD_DIR is a cross build with the tests: its sample-player maker
# and its attribute tool prepare drive E:.
set -euo pipefail
cd "$(dirname "$0")/../.."

zip_path=$(realpath "$1")
build_dir=$(realpath "$2")
shots=$3
mkdir -p "$shots"
shots=$(realpath "$shots")
prefix_folder=$(realpath "$4")
[ -n "${DISPLAY:-}" ] || { echo "Windows zip: no DISPLAY" >&2; exit 1; }

title='Paramètrage ORVEX firm. 3.296 (V2.0.)'
# The A<>B-Rec frame's "Saut 10 titres" option and the two buttons, at the
# centres of their places in the window, in pixels (15 twips a pixel).
declare -A place=(
  [Saut 10 titres]="56 340"
  [Ecrire orvex]="132 36"
  [Fin]="408 36"
)
abrec_offset=552   # the A<>B-Rec key's byte; "Saut 10 titres" is code 3

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-zip.XXXXXX")
source scripts/wine-env.sh "$prefix_folder"
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "Windows zip: $*" >&2
  exit 1
}
shoot() { import -display "$DISPLAY" -window root "$shots/$1.png"; echo "   screenshot $shots/$1.png"; }
click() {
  local -a xy
  read -r -a xy <<<"${place[$1]}"
  xdotool mousemove --window "$window" "${xy[0]}" "${xy[1]}" click 1
}

echo "== the Windows zip under Wine: $zip_path, display $DISPLAY"

program_folder="$WINEPREFIX/drive_c/Outils été"
mkdir -p "$program_folder"
unzip -q "$zip_path" -d "$program_folder"
exe=$(cd "$program_folder" && ls -d orvex-settings-*/orvex-settings.exe) || fail "no orvex-settings.exe in the zip"
files_before=$(cd "$program_folder" && find . | sort)

drive_d=$prefix_folder/drive-d drive_e=$prefix_folder/drive-e
wine "$build_dir/ui/orvex-demo-device.exe" 'E:\' >/dev/null
attributes=$(wine "$build_dir/tests/orvex-file-attributes.exe" 'E:\settings.dat' hsr | tr -d '\r')
[ "$attributes" = hsr ] || fail "E:\\settings.dat could not be made hidden, system and read-only ($attributes)"
cp "$drive_e/settings.dat" "$work/before.dat"

(cd "$work" && exec wine "C:\\Outils été\\${exe//\//\\}") >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'ORVEX firm' | head -n1) ||
  fail "no window within 60 s"
[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "window title '$(xdotool getwindowname "$window")'"
sleep 1   # the first paint
shoot windows-zip-started
echo "   window '$title' shown"

click 'Saut 10 titres'
click 'Ecrire orvex'
for _ in $(seq 100); do cmp -s "$work/before.dat" "$drive_e/settings.dat" || break; sleep 0.1; done
sleep 0.5
shoot windows-zip-written
click Fin
for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end on \"Fin\""; fi
program_pid=

# cmp -l: 1-based offset, then the old and new byte in octal.
changed=$({ cmp -l "$work/before.dat" "$drive_e/settings.dat" || true; } |
  while read -r offset old new; do echo "$((offset - 1)) $((8#$old)) $((8#$new))"; done)
expected_old=$(od -An -tu1 -j "$abrec_offset" -N1 "$work/before.dat" | tr -d ' ')
[ "$changed" = "$abrec_offset $expected_old 3" ] ||
  fail "expected byte $abrec_offset to change from $expected_old to 3 and no other; changed (offset old new): ${changed:-nothing}"
[ "$(stat -c %s "$drive_e/settings.dat")" = 621 ] || fail "E:\\settings.dat is no longer 621 bytes"
attributes=$(wine "$build_dir/tests/orvex-file-attributes.exe" 'E:\settings.dat' | tr -d '\r')
[ "$attributes" = hsr ] || fail "after the write E:\\settings.dat is '$attributes', not hidden, system and read-only"
[ -z "$(ls -A "$drive_d")" ] || fail "something was written to D:"
[ "$(cd "$program_folder" && find . | sort)" = "$files_before" ] || fail "files appeared or vanished beside the program"
echo "   byte $abrec_offset written, E:\\settings.dat hidden, system and read-only, ended on \"Fin\""

ctl="C:\\Outils été\\${exe%/*}\\orvexctl.exe"
[ -f "$program_folder/${exe%/*}/orvexctl.exe" ] || fail "no orvexctl.exe beside the program in the zip"
(cd "$work" && wine "$ctl" set "power_off=désactivé") >"$work/ctl.out" 2>"$work/ctl.err" ||
  fail "orvexctl.exe set failed: $(cat "$work/ctl.err")"
[ "$(od -An -tu1 -j 282 -N1 "$drive_e/settings.dat" | tr -d ' ')" = 0 ] ||
  fail "orvexctl.exe did not write power_off on E:"
shown=$(cd "$work" && wine "$ctl" get power_off ab_rec_key | tr -d '\r')
[ "$shown" = "$(printf 'désactivé\nSaut 10 titres')" ] || fail "orvexctl.exe get printed '$shown'"
attributes=$(wine "$build_dir/tests/orvex-file-attributes.exe" 'E:\settings.dat' | tr -d '\r')
[ "$attributes" = hsr ] || fail "after orvexctl.exe set E:\\settings.dat is '$attributes'"
echo "   orvexctl.exe: set with an accented value, French text read back, E:\\settings.dat hidden, system and read-only"
echo "== the Windows zip: passed"
