#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# orvexctl.exe autostart under Wine, in a prefix of its own (FOLDER, no
# drives but the one this maps): the Run value written, naming the
# windowless starter beside orvexctl.exe; the watch started from it as a
# login starts it applies the profile to a mapped drive and logs it, with no
# console window on the desktop (EnumWindows finds no ConsoleWindowClass);
# --off removes the value and ends the watch.
#   autostart-run-value.sh FOLDER ORVEXCTL_EXE LOGIN_RUN_EXE MAP_DRIVE_EXE
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
program=$2
login_run=$3
map_drive=$4
bash "$source_dir/tests/windows/wine-prefix.sh" volume "$1" >/dev/null
folder=$(cd "$1" && pwd)
source "$source_dir/scripts/wine-env.sh" "$folder"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
drive=$folder/drive-g
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
failed=0
cleanup() {
  "$wine" "$map_drive" G: 2>/dev/null || true
  bash "$source_dir/tests/windows/wine-prefix.sh" stop "$folder" || true
}
trap cleanup EXIT
ok() { echo "ok: $1"; }
fail() { echo "FAILED: $1" >&2; failed=1; }
# Waits up to $2 seconds for the command $1 to succeed.
wait_until() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    eval "$1" && return 0
    sleep 0.3
  done
  eval "$1"
}
# Through a file: under Wine a program started by the one run here holds
# that one's Unix output open, and a pipe would never close.
said=$folder/said.txt
ctl() {
  "$wine" "$program" "$@" </dev/null >"$said" 2>&1 || true
  tr -d '\r' <"$said"
}

printf '# orvex-settings profile 1\ncontrast = 9\n' >"$folder/profil.txt"
out=$(ctl autostart --apply "Z:$folder/profil.txt")
case "$out" in
  "activée : Z:$folder/profil.txt (réglages : tous)"*) ok "autostart --apply says it is on" ;;
  *) fail "autostart --apply: $out" ;;
esac
"$wine" reg query "$run_key" /v orvex-settings-watch </dev/null >"$said" 2>/dev/null || true
value=$(tr -d '\r' <"$said")
if grep -q 'orvexctlw.exe" watch --apply .*auto-apply-profile.txt' <<<"$value"; then
  ok "the Run value names the windowless starter on the profile's copy"
else
  fail "the Run value: $value"
fi
# The watch autostart started is ended as a logout would (killed: its lock
# is then taken over); the next login runs the value.
wait_until 'ctl autostart --json | grep -q "\"running\": {"' 20 || fail "the watch was not started at once"
"$wine" taskkill /f /im orvexctl.exe </dev/null >/dev/null 2>&1 || true
wait_until '! ctl autostart --json | grep -q "\"running\": {"' 20 || fail "the watch did not end"
"$wine" "$login_run" start </dev/null >/dev/null 2>&1 || fail "the Run value could not be run"
wait_until 'ctl autostart --json | grep -q "\"running\": {"' 20 && ok "the login's watch runs" || fail "the login's watch is not running"

mkdir -p "$drive"
head -c 621 /dev/zero >"$drive/settings.dat"
"$wine" "$map_drive" G: "$drive"
if wait_until '[ "$(ctl --device "G:\\" get contrast)" = 9 ]' 30; then
  ok "the profile was applied to the mapped drive"
else
  fail "G: was not set up: $(ctl --device 'G:\' get contrast)"
fi
wait_until 'ctl autostart | grep -q "G:.* : mis à jour"' 10 && ok "and logged" || fail "not logged: $(ctl autostart)"
"$wine" "$login_run" consoles </dev/null >"$said" 2>/dev/null || true
consoles=$(tr -d '\r' <"$said")
[ "$consoles" = 0 ] && ok "no console window shows" || fail "$consoles console windows"

out=$(ctl autostart --off)
[ "${out%%$'\n'*}" = "désactivée" ] && ok "--off says it is off" || fail "--off: $out"
"$wine" reg query "$run_key" /v orvex-settings-watch </dev/null >/dev/null 2>&1 && fail "the Run value is still there" || ok "--off removes the Run value"
ctl autostart --json | grep -q '"running": null' && ok "--off ends the watch" || fail "the watch still runs: $(ctl autostart)"
exit $failed
