#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks it and its desktop files, installs it,
# and uses the installed editor as an ordinary user with a fresh home under a
# virtual X display: it finds the installed station list, loads a player
# folder given with --device, "Sauvegarde " writes the backup into that
# user's data folder and "Lire sauvegarde" reads it back. Then the package is
# removed; the user's backup stays. --demo is tried too. Needs root (apt-get, a second user)
# and an X display (DISPLAY) that the second user may use.
# Every wait is bounded.
#   test-package.sh [SCREENSHOT_FOLDER]   also keeps screenshots of the window there
set -euo pipefail
cd "$(dirname "$0")/../.."
shots=${1:-}
display=${DISPLAY:-}
[ -n "$display" ] || { echo "test-package: no DISPLAY" >&2; exit 1; }

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"; }
fail() { echo "test-package: $*" >&2; exit 1; }

package=$(bash scripts/package-deb.sh | tail -n 1)
[ "$package" = "orvex-settings_2.0-1_amd64.deb" ] || fail "unexpected package name $package"

echo "== desktop entry, AppStream metadata, package"
desktop-file-validate build/package/desktop/*.desktop
appstreamcli validate --no-net build/package/desktop/*.metainfo.xml
lintian --fail-on error --tag-display-limit 0 "$package"
# The SVG draws what the 32-pixel PNG shows.
rsvg-convert -w 32 -h 32 build/package/desktop/hicolor/scalable/apps/*.svg -o build/package/svg32.png
[ "$(compare -metric AE build/package/svg32.png build/package/desktop/hicolor/32x32/apps/*.png null: 2>&1)" = 0 ] ||
  fail "the SVG icon differs from the 32-pixel one"

echo "== installing $package"
apt_get install "./$package" >/dev/null
work=$(mktemp -d -t orvex-package.XXXXXX)
cleanup() {
  [ -n "${session:-}" ] && kill "$session" 2>/dev/null || true
  dpkg-query -W orvex-settings >/dev/null 2>&1 && apt_get remove orvex-settings >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

[ "$(env -u DISPLAY -u QT_QPA_PLATFORM orvex-settings --version)" = "orvex-settings 2.0" ] ||
  fail "orvex-settings --version does not answer orvex-settings 2.0"
desktop-file-validate /usr/share/applications/org.example.OrvexSettings.desktop

# An ordinary user (nobody) with a fresh home, and a player folder of theirs.
user=nobody
group=$(id -gn "$user")
home="$work/home"
player="$work/player"
runtime="$work/runtime"
mkdir -p "$home" "$player" "$runtime"
chmod 700 "$runtime"
# A 621-byte file in the encodings the editor writes, so its backup is byte for byte the same.
cp tests/package/player-settings.dat "$player/settings.dat"
chown -R "$user:$group" "$home" "$player" "$runtime"
chmod 755 "$work"
as_user() {
  setpriv --reuid="$user" --regid="$group" --clear-groups --inh-caps=-all \
    env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8 "$@"
}

# A player folder without settings.dat: the message box, then status 1 and
# one line saying where it looked.
echo "== the installed editor on display $display, as $user"

mkdir "$work/empty"
set +e
as_user timeout 20 orvex-settings --device "$work/empty" >"$work/empty.out" 2>"$work/empty.err" &
empty=$!
# The message box waits for OK: Return answers it.
for _ in $(seq 50); do
  box=$(DISPLAY="$display" xdotool search --name "ORVEX firm" 2>/dev/null | head -n 1)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] && DISPLAY="$display" xdotool mousemove --window "$box" 10 10 sleep 0.3 key Return
wait "$empty"
status=$?
set -e
[ -n "$box" ] || fail "no message box for a folder without settings.dat"
[ "$status" = 1 ] || fail "a folder without settings.dat ended with status $status, not 1"
[ "$(wc -l <"$work/empty.err")" = 1 ] && grep -qF "$work/empty" "$work/empty.err" ||
  fail "standard error does not say where it looked: $(cat "$work/empty.err")"

# The editor on the player folder, on an accessibility bus so its city
# chooser can be read as a screen reader hears it.
cat >"$work/session.sh" <<'EOF'
/usr/libexec/at-spi-bus-launcher --launch-immediately &
for _ in $(seq 50); do
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 orvex-settings --device "$1" &
editor=$!
/usr/bin/python3 "$2/read_window.py" cities 30 >"$2/cities" || exit 10
touch "$2/ready"
for _ in $(seq 300); do [ -e "$2/done" ] && break; sleep 0.2; done
kill "$editor"
EOF
cp tests/package/read_window.py "$work/"
chmod 755 "$work/session.sh" "$work/read_window.py"
chmod 777 "$work"
as_user timeout 120 dbus-run-session -- bash "$work/session.sh" "$player" "$work" >"$work/session.log" 2>&1 &
session=$!
for _ in $(seq 300); do [ -e "$work/ready" ] && break; kill -0 "$session" 2>/dev/null || break; sleep 0.2; done
[ -e "$work/ready" ] || fail "the editor did not start on the player folder: $(cat "$work/session.log")"
grep -qx "Lyon (69)" "$work/cities" || fail "the installed station list was not read: $(cat "$work/cities")"
window=$(DISPLAY="$display" xdotool search --name "ORVEX firm" | head -n 1 || true)
[ -n "$window" ] || fail "no window"

# The status line below the buttons, 457 x 23 pixels at 0, 50 in the window, compared with
# the pictures of its two texts (tests/package/status-*.png, taken the same
# way from the installed editor: Liberation Sans under Xvfb).
status_shows() {
  DISPLAY="$display" import -window "$window" -crop 457x23+0+50 +repage "$work/status.png" 2>/dev/null || return 1
  # A few pixels of leeway for anti-aliasing; the two texts differ in about a hundred.
  local differing
  differing=$(compare -fuzz 25% -metric AE "$work/status.png" "tests/package/status-$1.png" null: 2>&1) || true
  [ "${differing%%.*}" -le 10 ] 2>/dev/null
}
wait_for_status() {
  for _ in $(seq 50); do status_shows "$1" && return 0; sleep 0.2; done
  [ -z "$shots" ] || cp "$work/status.png" "$shots/status-seen.png"
  fail "the status line does not show the $1 text"
}
shoot() { [ -z "$shots" ] || DISPLAY="$display" import -window "$window" "$shots/$1.png"; }
[ -z "$shots" ] || mkdir -p "$shots"
wait_for_status loaded
shoot installed-loaded
# Buttons at their places in the window, in pixels: "Sauvegarde " at
# 264, 24 (97 x 25), "Lire sauvegarde" at 176, 24 (89 x 25).
click() { DISPLAY="$display" xdotool mousemove --window "$window" "$1" "$2" click 1; }

backup="$home/.local/share/orvex-settings/settings.dat"
[ ! -e "$backup" ] || fail "a backup existed before Sauvegarde"
click 312 36
for _ in $(seq 50); do [ -e "$backup" ] && break; sleep 0.2; done
[ -e "$backup" ] || fail "Sauvegarde wrote no $backup"
wait_for_status saved
shoot installed-saved
cmp "$backup" "$player/settings.dat" || fail "the backup differs from the player's file"
[ "$(stat -c %U "$backup")" = "$user" ] || fail "the backup does not belong to $user"

# Without the player's file only the backup can load: a load from the player
# would fail with a message box instead.
rm "$player/settings.dat"
click 220 36
wait_for_status loaded
shoot installed-read-backup
touch "$work/done"
wait "$session" || true
session=

# --demo: a sample player in a temporary folder, gone when "Fin" ends the program.
mkdir "$work/tmp"
chown "$user:$group" "$work/tmp"
as_user env TMPDIR="$work/tmp" timeout 30 orvex-settings --demo >"$work/demo.log" 2>&1 &
demo=$!
demo_window=
for _ in $(seq 100); do
  demo_window=$(DISPLAY="$display" xdotool search --name "ORVEX firm" 2>/dev/null | head -n 1 || true)
  [ -n "$demo_window" ] && break
  sleep 0.2
done
[ -n "$demo_window" ] || fail "--demo showed no window: $(cat "$work/demo.log")"
demo_folder=$(ls "$work/tmp")
[ -n "$demo_folder" ] && [ -s "$work/tmp/$demo_folder/orvex/settings.dat" ] || fail "--demo made no sample player"
shoot installed-demo
# "Fin" at 360, 24 (97 x 25).
DISPLAY="$display" xdotool mousemove --window "$demo_window" 408 36 click 1
wait "$demo" || fail "--demo did not end cleanly with Fin: $(cat "$work/demo.log")"
[ -z "$(ls "$work/tmp")" ] || fail "--demo left its temporary folder behind"

echo "== orvexctl, its manual page and its completion, as $user"
[ "$(orvexctl --version)" = "orvexctl 2.0" ] || fail "orvexctl --version does not answer orvexctl 2.0"
helper=/usr/libexec/orvex-settings/orvex-drive
[ -x "$helper" ] || fail "$helper is not installed"
file -b "$helper" | grep -q 'statically linked' || fail "$helper is not linked statically"
[ -s /usr/share/man/man1/orvexctl.1.gz ] || fail "no manual page orvexctl(1)"
completion=/usr/share/bash-completion/completions/orvexctl
[ -s "$completion" ] || fail "no bash completion for orvexctl"
completed=$(bash -c '. /usr/share/bash-completion/bash_completion; . '"$completion"'
  COMP_WORDS=(orvexctl set sound.ba); COMP_CWORD=2; COMP_LINE="orvexctl set sound.ba"; COMP_POINT=${#COMP_LINE}
  _orvexctl 2>/dev/null; echo "${COMPREPLY[*]}"')
[ "$completed" = "sound.bass=" ] || fail "completing a key gave \"$completed\""
mkdir "$work/player2"
cp tests/package/player-settings.dat "$work/player2/settings.dat"
chown -R "$user:$group" "$work/player2"
as_user orvexctl --device "$work/player2" set sound.bass=9 >"$work/ctl.out" 2>"$work/ctl.err" ||
  fail "orvexctl set failed: $(cat "$work/ctl.err")"
[ "$(as_user orvexctl --device "$work/player2" get sound.bass)" = 9 ] || fail "orvexctl get does not read back 9"
kept=$(ls "$home/.local/share/orvex-settings/history/" | grep "^settings-")
[ "$(echo "$kept" | wc -l)" = 1 ] || fail "the history holds \"$kept\", not one entry"
cmp "$home/.local/share/orvex-settings/history/$kept" tests/package/player-settings.dat ||
  fail "the history does not hold the player's earlier bytes"
[ "$(stat -c %a "$home/.local/share/orvex-settings/history/$kept")" = 600 ] || fail "the history entry is not 0600"
set +e
as_user env -u DISPLAY orvex-settings --device "$work/player2" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
set -e
[ "$status" = 1 ] && grep -qF orvexctl "$work/nodisplay.err" ||
  fail "without a display the editor ended with $status: $(cat "$work/nodisplay.err")"

echo "== removing the package"
apt_get remove orvex-settings >/dev/null
[ ! -e /usr/bin/orvex-settings ] || fail "/usr/bin/orvex-settings is still there"
[ ! -e /usr/bin/orvexctl ] || fail "/usr/bin/orvexctl is still there"
[ ! -e /usr/libexec/orvex-settings ] || fail "/usr/libexec/orvex-settings is still there"
[ -e "$backup" ] || fail "removing the package took the user's backup"
echo "package: built, checked, installed, used as $user, removed; the user's backup stays"
