#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows zip or installer as a user meets it, under Wine on the X display
# it is given, in the fresh prefix in PREFIX_FOLDER (tests/windows/wine-prefix.sh
# zip or setup); drive D: holds no player, E: a player whose settings.dat is
# hidden, system and read-only.
#   zip:   unpacked into a folder whose name has a space and an accent.
#   setup: run with /S; it must install into %LOCALAPPDATA%\Programs\orvex-settings
#          the files the zip holds and its uninstaller, make the Start-menu
#          shortcut "Paramétrage ORVEX" and the entry in the user's programs,
#          and append its folder to the user's Path, so that a new console
#          finds orvexctl; a user Path too long for it (over 1023
#          characters) is left as it was.
#   msi:   msiexec /i /qn; the same files and the MSI's marker in the same
#          folder, the same shortcut, the MSI's entry in the programs and the
#          folder on the user's Path; the program is started from the shortcut.
# Both must hold the licence and every notice scripts/windows-notices.py
# writes. The program must start and show its window; one option chosen and
# "Ecrire orvex" pressed, at their places on the screen, must change exactly
# that byte of E:\settings.dat (which also shows that E: is the drive it
# found) and leave the file hidden, system and read-only; "Fin" must end it.
# The zip's program writes nothing beside itself; its orvexctl.exe, as from a
# console, finds E:, takes an accented value and prints French text in UTF-8. The installed one saves its
# backup ("Sauvegarde ") in %LOCALAPPDATA%\orvex-settings, not in its folder;
# the silent uninstall (msiexec /x /qn for the MSI) then leaves only that
# folder of the user's, and the user's Path as it was, every other entry in
# its order (the MSI may leave a trailing « ; », as Wine's msiexec does). Nothing
# reaches the Linux desktop: no menu entry, no icon. Screenshots are kept for
# the log.
#
#   test-release.sh zip|setup|msi FILE WINDOWS_BUILD_DIR SCREENSHOT_DIR PREFIX_FOLDER
# WINDOWS_BUILD_DIR is a cross build with the tests: its sample-player maker
# and its attribute tool prepare drive E:.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=$1
package=$(realpath "$2")
build_dir=$(realpath "$3")
shots=$4
mkdir -p "$shots"
shots=$(realpath "$shots")
prefix_folder=$(realpath "$5")
case "$mode" in
  zip | setup | msi) ;;
  *) echo "usage: $0 zip|setup|msi FILE WINDOWS_BUILD_DIR SCREENSHOT_DIR PREFIX_FOLDER" >&2; exit 2 ;;
esac
[ -n "${DISPLAY:-}" ] || { echo "Windows $mode: no DISPLAY" >&2; exit 1; }

title='Paramètrage ORVEX firm. 3.296 (V2.0.)'
shortcut_name='Paramétrage ORVEX'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\orvex-settings'
# The A<>B-Rec frame's "Saut 10 titres" option and the buttons, at the
# centres of their places in the window, in pixels (15 twips a pixel).
declare -A place=(
  [Saut 10 titres]="56 340"
  [Ecrire orvex]="132 36"
  [Sauvegarde]="312 36"
  [Fin]="408 36"
)
abrec_offset=552 # the A<>B-Rec key's byte; "Saut 10 titres" is code 3

# The names of the notices, before Wine's environment changes the cache.
qt_prefix=${ORVEX_QT_WINDOWS:-$(bash scripts/build-qt-windows.sh)}
qt_source=$(ls "$qt_prefix"/source/qt6-base_*.orig.tar.* | head -n1)
notices=$(/usr/bin/python3 scripts/windows-notices.py --list - "$qt_source" -)

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-$mode.XXXXXX")
source scripts/wine-env.sh "$prefix_folder"
# What Wine writes from now on is newer than this.
touch "$work/started"
program_pid=
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "Windows $mode: $*" >&2
  exit 1
}
shoot() {
  import -display "$DISPLAY" -window root "$shots/$1.png"
  echo "   screenshot $shots/$1.png"
}
click() {
  local -a xy
  read -r -a xy <<<"${place[$1]}"
  xdotool mousemove --window "$window" "${xy[0]}" "${xy[1]}" click 1
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# Every file below folder $1, relative to it, sorted.
files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
# The user's Path as the registry holds it (unexpanded), empty when there is none.
user_path() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
set_user_path() { wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1; }
# What a new console prints for "orvexctl --version", from a folder without it.
console_orvexctl() { (cd "$work" && wine cmd /c orvexctl --version 2>/dev/null | tr -d '\r') || true; }
# The pid of the program running from $1 (a Unix path) in this prefix: a
# program started through its shortcut is not a child of ours.
program_in_prefix() {
  local pid
  for pid in $(pgrep -f 'orvex-settings\.exe' || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}
# Entries of the user's Path before the installation: a folder of its own, one
# through a variable (kept unexpanded), and one with a space.
path_before='C:\Outils;%USERPROFILE%\bin;C:\Program Files\Autre outil'

echo "== the Windows $mode under Wine: $package, display $DISPLAY"
local_app_data=$(unix_path "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
start_menu=$(unix_path "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Microsoft/Windows/'Start Menu'/Programs
[ -d "$local_app_data" ] || fail "no %LOCALAPPDATA% in the prefix ($local_app_data)"

if [ "$mode" = zip ]; then
  program_folder="$WINEPREFIX/drive_c/Outils été"
  mkdir -p "$program_folder"
  unzip -q "$package" -d "$program_folder"
  exe=$(cd "$program_folder" && ls -d orvex-settings-*/orvex-settings.exe) || fail "no orvex-settings.exe in the zip"
  program_folder="$program_folder/$(dirname "$exe")"
  windows_exe="C:\\Outils été\\${exe//\//\\}"
  files_before=$(cd "$program_folder" && find . | sort)
elif [ "$mode" = setup ]; then
  # A user Path longer than the installer can hold whole is left as it is.
  long_path=$(for i in $(seq 120); do printf 'C:\\Outils\\%03d;' "$i"; done)
  long_path=${long_path%;}
  set_user_path "$long_path"
  timeout 120 wine "$package" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
  [ "$(user_path)" = "$long_path" ] || fail "the installer changed a Path of ${#long_path} characters"
  if wine reg query "$uninstall_key" /v PathEntry >/dev/null 2>&1; then
    fail "the installer recorded a Path entry it did not add"
  fi
  echo "   a user Path of ${#long_path} characters left as it was"
  # Installed again over it, with an ordinary Path.
  set_user_path "$path_before"
  [ -z "$(console_orvexctl)" ] || fail "orvexctl is found before the installation"
  timeout 120 wine "$package" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
  program_folder="$local_app_data/Programs/orvex-settings"
  [ -f "$program_folder/orvex-settings.exe" ] || fail "nothing installed in $program_folder"
  windows_exe=$(winepath -w "$program_folder/orvex-settings.exe" 2>/dev/null | tr -d '\r')
  [ -f "$start_menu/$shortcut_name.lnk" ] || fail "no Start-menu shortcut \"$shortcut_name\" in $start_menu"
  # Exported, as the console would show the name in its own code page.
  wine reg export "$uninstall_key" 'C:\entry.reg' /y >/dev/null 2>&1 || fail "no entry in the user's programs"
  entry=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r')
  grep -qxF "\"DisplayName\"=\"$shortcut_name\"" <<<"$entry" || fail "the programs' entry has no name: $entry"
  grep -q '^"UninstallString"=.*uninstall.exe' <<<"$entry" || fail "the programs' entry has no uninstaller: $entry"
  # Its size in KiB, as the installed folder holds it (within a tenth).
  estimated=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")
  [ -n "$estimated" ] || fail "the programs' entry has no EstimatedSize: $entry"
  installed=$(du -sk "$program_folder" | cut -f1)
  [ $((16#$estimated * 10)) -ge $((installed * 9)) ] && [ $((16#$estimated * 10)) -le $((installed * 11)) ] ||
    fail "the programs' entry says $((16#$estimated)) KiB, the folder holds $installed KiB"
  # The same files as the zip, and the uninstaller.
  zip_files=$(unzip -Z1 "$(dirname "$package")/$(basename "$package" -setup-x86_64.exe)-windows-x86_64.zip" |
    grep -v '/$' | sed 's|^[^/]*/||' | sort)
  [ "$(files_in "$program_folder")" = "$(printf '%s\nuninstall.exe\n' "$zip_files" | sort)" ] ||
    fail "the installed files are not the zip's and the uninstaller: $(files_in "$program_folder" | tr '\n' ' ')"
  echo "   installed silently in $program_folder, shortcut \"$shortcut_name\" and programs' entry made"
  # A signed release (tests/windows/make-release.sh) signs the uninstaller
  # inside the installer too.
  certificate=$(dirname "$package")/signing/certificate.pem
  if [ -f "$certificate" ]; then
    osslsigncode verify -CAfile "$certificate" -in "$program_folder/uninstall.exe" >"$work/verify.log" 2>&1 ||
      fail "the installed uninstall.exe is not signed: $(tail -n 3 "$work/verify.log")"
    echo "   the installed uninstall.exe is signed"
  fi
else
  set_user_path "$path_before"
  [ -z "$(console_orvexctl)" ] || fail "orvexctl is found before the installation"
  timeout 120 wine msiexec /i "$(winepath -w "$package" 2>/dev/null | tr -d '\r')" /qn >"$work/setup.log" 2>&1 ||
    fail "msiexec /i failed: $(cat "$work/setup.log")"
  program_folder="$local_app_data/Programs/orvex-settings"
  [ -f "$program_folder/orvex-settings.exe" ] || fail "nothing installed in $program_folder"
  windows_exe=$(winepath -w "$program_folder/orvex-settings.exe" 2>/dev/null | tr -d '\r')
  [ -f "$start_menu/$shortcut_name.lnk" ] || fail "no Start-menu shortcut \"$shortcut_name\" in $start_menu"
  # The MSI's own entry in the programs, under its product code (Wine keeps
  # a per-user product's entry with the machine's).
  product_code=$(msiinfo export "$package" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
  msi_key=
  for root in HKCU HKLM; do
    if wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" >/dev/null 2>&1; then
      msi_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
    fi
  done
  [ -n "$msi_key" ] || fail "no entry $product_code in the user's programs"
  wine reg query "$msi_key" /v DisplayName 2>/dev/null | tr -d '\r' | grep -qF "ORVEX" ||
    fail "the programs' entry has no name"
  zip_files=$(unzip -Z1 "$(dirname "$package")/$(basename "$package" -x86_64.msi)-windows-x86_64.zip" |
    grep -v '/$' | sed 's|^[^/]*/||' | sort)
  [ "$(files_in "$program_folder")" = "$(printf '%s\ninstallation.txt\n' "$zip_files" | sort)" ] ||
    fail "the installed files are not the zip's and the marker: $(files_in "$program_folder" | tr '\n' ' ')"
  echo "   msiexec /i /qn installed in $program_folder, shortcut \"$shortcut_name\" and programs' entry made"
fi
if [ "$mode" != zip ]; then
  # Appended once, after the user's own entries (the MSI writes its folder
  # as Windows Installer does, with a final « \ »).
  folder_entry=$(winepath -w "$program_folder" 2>/dev/null | tr -d '\r')
  [ "$mode" = setup ] || folder_entry="$folder_entry\\"
  [ "$(user_path)" = "$path_before;$folder_entry" ] ||
    fail "the user's Path is '$(user_path)', not '$path_before;$folder_entry'"
  [ "$(console_orvexctl)" = "orvexctl 2.0" ] || fail "a new console does not find orvexctl: '$(console_orvexctl)'"
  echo "   the user's Path ends with $folder_entry; a new console runs orvexctl --version"
fi
for notice in $notices; do
  [ -s "$program_folder/$notice" ] || fail "the notice $notice is missing"
done
grep -q 'orvex-settings-[0-9.]*-source.tar.gz' "$program_folder/LISEZMOI.txt" || fail "LISEZMOI.txt does not say where the source is"
echo "   the licence and $(wc -w <<<"$notices") notices are there, LISEZMOI.txt names the source"

drive_d=$prefix_folder/drive-d drive_e=$prefix_folder/drive-e
wine "$build_dir/ui/orvex-demo-device.exe" 'E:\' >/dev/null
attributes=$(wine "$build_dir/tests/orvex-file-attributes.exe" 'E:\settings.dat' hsr | tr -d '\r')
[ "$attributes" = hsr ] || fail "E:\\settings.dat could not be made hidden, system and read-only ($attributes)"
cp "$drive_e/settings.dat" "$work/before.dat"

if [ "$mode" = msi ]; then
  # Through its Start-menu shortcut, as the user starts it.
  (cd "$work" && exec wine start /unix "$start_menu/$shortcut_name.lnk") >"$work/program.log" 2>&1
else
  (cd "$work" && exec wine "$windows_exe") >"$work/program.log" 2>&1 &
  program_pid=$!
fi
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'ORVEX firm' | head -n1) ||
  fail "no window within 60 s"
if [ "$mode" = msi ]; then program_pid=$(program_in_prefix) || fail "no program running from the shortcut"; fi
[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "window title '$(xdotool getwindowname "$window")'"
sleep 1 # the first paint
shoot "windows-$mode-started"
echo "   window '$title' shown"

click 'Saut 10 titres'
click 'Ecrire orvex'
for _ in $(seq 100); do cmp -s "$work/before.dat" "$drive_e/settings.dat" || break; sleep 0.1; done
if [ "$mode" != zip ]; then
  click Sauvegarde
  for _ in $(seq 100); do [ -f "$local_app_data/orvex-settings/settings.dat" ] && break; sleep 0.1; done
fi
sleep 0.5
shoot "windows-$mode-written"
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
echo "   byte $abrec_offset written, E:\\settings.dat hidden, system and read-only, ended on \"Fin\""

if [ "$mode" = zip ]; then
  # The version in a box of Qt's, wide enough for its title ("orvex-settings")
  # beside the caption's icon and buttons; Windows' own box, as narrow as
  # its text (156 pixels), cut the title.
  (cd "$work" && exec wine "$windows_exe" --version) >"$work/version.log" 2>&1 &
  program_pid=$!
  box=$(timeout 60 xdotool search --sync --onlyvisible --name '^orvex-settings$' | head -n1) ||
    fail "no version box within 60 s"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  shoot "windows-$mode-version"
  [ "$WIDTH" -ge 220 ] || fail "the version box is $WIDTH pixels wide: its title is cut"
  xdotool mousemove --window "$box" 20 10 key Return
  for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program_pid" 2>/dev/null; then fail "the version box did not end the program"; fi
  program_pid=
  echo "   --version: a box $WIDTH pixels wide"

  # orvexctl.exe from the zip, as from a console: it finds E:, takes an
  # accented value, prints French text in UTF-8 and leaves the file hidden,
  # system and read-only.
  ctl="${windows_exe%\\*}\\orvexctl.exe"
  [ -f "$program_folder/orvexctl.exe" ] || fail "no orvexctl.exe beside the program in the zip"
  (cd "$work" && wine "$ctl" set "power_off=désactivé") >"$work/ctl.out" 2>"$work/ctl.err" ||
    fail "orvexctl.exe set failed: $(cat "$work/ctl.err")"
  [ "$(od -An -tu1 -j 282 -N1 "$drive_e/settings.dat" | tr -d ' ')" = 0 ] ||
    fail "orvexctl.exe did not write power_off on E:"
  shown=$(cd "$work" && wine "$ctl" get power_off ab_rec_key | tr -d '\r')
  [ "$shown" = "$(printf 'désactivé\nSaut 10 titres')" ] || fail "orvexctl.exe get printed '$shown'"
  attributes=$(wine "$build_dir/tests/orvex-file-attributes.exe" 'E:\settings.dat' | tr -d '\r')
  [ "$attributes" = hsr ] || fail "after orvexctl.exe set E:\\settings.dat is '$attributes'"
  echo "   orvexctl.exe: set with an accented value, French text read back, E:\\settings.dat hidden, system and read-only"
  [ "$(cd "$program_folder" && find . | sort)" = "$files_before" ] || fail "files appeared or vanished beside the program"
else
  cmp -s "$local_app_data/orvex-settings/settings.dat" "$drive_e/settings.dat" ||
    fail "the backup is not in %LOCALAPPDATA%\\orvex-settings: $(ls -A "$local_app_data/orvex-settings" 2>&1)"
  [ ! -e "$program_folder/settings.dat" ] || fail "the installed program saved its backup in its own folder"
  echo "   the backup is in %LOCALAPPDATA%\\orvex-settings"
  user_data=$(cd "$local_app_data/orvex-settings" && find . | sort)

  if [ "$mode" = setup ]; then
    timeout 120 wine "$program_folder/uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
      fail "the uninstaller failed: $(cat "$work/uninstall.log")"
  else
    timeout 120 wine msiexec /x "$(winepath -w "$package" 2>/dev/null | tr -d '\r')" /qn >"$work/uninstall.log" 2>&1 ||
      fail "msiexec /x failed: $(cat "$work/uninstall.log")"
  fi
  # The uninstaller runs on from a copy of itself: wait for its work to be done.
  for _ in $(seq 300); do
    [ -e "$program_folder" ] || [ -e "$start_menu/$shortcut_name.lnk" ] || break
    sleep 0.2
  done
  sleep 1
  [ ! -e "$program_folder" ] || fail "the uninstall left $(files_in "$program_folder" | tr '\n' ' ')"
  [ ! -e "$start_menu/$shortcut_name.lnk" ] || fail "the uninstall left the shortcut"
  if wine reg query "${msi_key:-$uninstall_key}" >/dev/null 2>&1; then fail "the uninstall left the programs' entry"; fi
  if wine reg query 'HKCU\Software\orvex-settings' >/dev/null 2>&1; then fail "the uninstall left HKCU\\Software\\orvex-settings"; fi
  path_after=$(user_path)
  [ "$path_after" = "$path_before" ] || { [ "$mode" = msi ] && [ "$path_after" = "$path_before;" ]; } ||
    fail "after the uninstall the user's Path is '$path_after', not '$path_before'"
  [ -z "$(console_orvexctl)" ] || fail "a new console still finds orvexctl after the uninstall"
  [ "$(cd "$local_app_data/orvex-settings" && find . | sort)" = "$user_data" ] ||
    fail "the uninstall changed the user's data in %LOCALAPPDATA%\\orvex-settings"
  echo "   uninstalled silently: program, shortcut and entry gone, the user's backup kept, the Path as it was"
fi
# winemenubuilder is off: a shortcut made under Wine makes no desktop entry.
if [ -n "$(find "$HOME" "$ORVEX_REAL_HOME/.local/share/applications" -path '*applications/wine*' \
  -newer "$work/started" -print -quit 2>/dev/null)" ]; then
  fail "Wine made desktop entries for the Start menu"
fi
echo "== the Windows $mode: passed"
