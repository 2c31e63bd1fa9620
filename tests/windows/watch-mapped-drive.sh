#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# orvexctl.exe watch under Wine, in the suites' prefix (FOLDER): the players
# on D: and F: are present, a drive letter mapped after it started is seen
# arriving (Wine sends no volume message for it: the two-second look at the
# drive letters finds it; mapped as Wine's configuration maps one, through
# its mount manager) and going, Ctrl+C (SIGINT, which Wine hands to the
# console's handler) ends it with its summary and status 0, and every line is
# one JSON object. --dry-run: the suites' drives are left as they are.
#   watch-mapped-drive.sh FOLDER ORVEXCTL_EXE MAP_DRIVE_EXE
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(cd "$1" && pwd)
program=$2
map_drive=$3
source "$source_dir/scripts/wine-env.sh" "$folder"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
out=$(mktemp)
drive=$folder/drive-g
failed=0
cleanup() {
  "$wine" "$map_drive" G: 2>/dev/null || true
  rm -rf "$drive"
  [ -n "${watcher:-}" ] && kill -KILL "$watcher" 2>/dev/null || true
  rm -f "$out" "$folder/profil.txt"
}
trap cleanup EXIT

# Waits up to $2 seconds for a line of the output matching $1.
wait_for() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    grep -q -- "$1" "$out" && return 0
    sleep 0.2
  done
  echo "FAILED: no line matching $1 within $2 s; the output:" >&2
  cat "$out" >&2
  failed=1
  return 1
}

printf '# orvex-settings profile 1\ncontrast = 9\n' >"$folder/profil.txt"
"$wine" "$program" watch --json --apply "Z:$folder/profil.txt" --dry-run >"$out" 2>/dev/null &
watcher=$!
wait_for '"event": "present", .*"folder": "D:\\\\"' 30 || true
wait_for '"event": "present", .*"folder": "F:\\\\"' 5 || true

mkdir -p "$drive"
head -c 621 /dev/zero >"$drive/settings.dat"
mapped=$SECONDS
"$wine" "$map_drive" G: "$drive"
wait_for '"event": "arrived", .*"folder": "G:\\\\"' 15 && echo "ok: G: mapped after the start arrives ($((SECONDS - mapped)) s or less)"
"$wine" "$map_drive" G:
wait_for '"event": "left", .*"folder": "G:\\\\"' 15 && echo "ok: and goes when unmapped"

kill -INT "$watcher" 2>/dev/null || true
status=0
for _ in $(seq 50); do
  kill -0 "$watcher" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$watcher" 2>/dev/null; then
  echo "FAILED: Ctrl+C did not end it" >&2
  failed=1
  kill -KILL "$watcher" 2>/dev/null || true
fi
wait "$watcher" 2>/dev/null || status=$?
watcher=
if [ "$status" -eq 0 ] && grep -q '"event": "summary"' "$out"; then
  echo "ok: Ctrl+C ends it with its summary and status 0"
else
  echo "FAILED: after Ctrl+C, status $status; the output:" >&2
  cat "$out" >&2
  failed=1
fi
if /usr/bin/python3 -c 'import jsonschema' 2>/dev/null; then
  /usr/bin/python3 - "$out" "$source_dir/tests/support" <<'EOF' || { failed=1; cat "$out" >&2; }
import json, sys
sys.path.insert(0, sys.argv[2])
import orvexctl_schema
problems, lines = [], []
for text in open(sys.argv[1], encoding="utf-8"):
    if not text.strip():
        continue
    try:
        lines.append(json.loads(text))
    except ValueError as error:
        problems.append("not JSON: %r (%s)" % (text, error))
problems += [p for line in lines for p in orvexctl_schema.problems("watch", line)]
print(("ok: " if not problems else "FAILED: ") + "%d lines conform to the schema %s" % (len(lines), problems[:3]))
sys.exit(1 if problems else 0)
EOF
fi
exit $failed
