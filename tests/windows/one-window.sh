#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One window per player under Wine, the program started as a user starts it,
# in a prefix of its own (FOLDER; D: and F: are two players): a second launch
# for D: opens no window, says so on standard error and ends with 0 while
# the first stays; a launch for F: keeps its own window; once the first
# window was killed, the next launch for D: keeps its window.
#   one-window.sh FOLDER EDITOR_EXE
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
editor=$2
bash "$source_dir/tests/windows/wine-prefix.sh" suites "$1" >/dev/null
folder=$(cd "$1" && pwd)
source "$source_dir/scripts/wine-env.sh" "$folder"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export QT_QPA_PLATFORM=offscreen
failed=0
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  bash "$source_dir/tests/windows/wine-prefix.sh" stop "$folder" || true
}
trap cleanup EXIT
ok() { echo "ok: $1"; }
fail() { echo "FAILED: $1" >&2; failed=1; }
# Starts the window for drive $1, its output in $folder/$2.txt (through a
# file: under Wine a pipe may never close), and gives it time to load its
# player and claim it.
start() {
  "$wine" "$editor" --device "$1" </dev/null >"$folder/$2.txt" 2>&1 &
  started+=($!)
  last=$!
  sleep 12
}
alive() { kill -0 "$1" 2>/dev/null; }

start 'D:\' first
first=$last
alive "$first" && ok "the first window for D: stays" || fail "the first window ended: $(cat "$folder/first.txt")"

status=0
timeout 60 "$wine" "$editor" --device 'D:\' </dev/null >"$folder/second.txt" 2>&1 || status=$?
said=$(tr -d '\r' <"$folder/second.txt")
[ "$status" = 0 ] && ok "a second launch for D: ends with 0" || fail "the second launch ended with $status"
[ "$said" = "orvex-settings : cet orvex est déjà ouvert dans une autre fenêtre" ] && ok "and says so" ||
  fail "the second launch said: $said"
alive "$first" && ok "the first window stays open" || fail "the first window ended"

start 'F:\' other
alive "$last" && ok "a launch for F: keeps its own window" || fail "F:'s window ended: $(cat "$folder/other.txt")"

kill "$first"
wait "$first" 2>/dev/null || true
start 'D:\' again
alive "$last" && ok "after the first was killed, a launch for D: keeps its window" ||
  fail "the launch after the kill ended: $(cat "$folder/again.txt")"
exit $failed
