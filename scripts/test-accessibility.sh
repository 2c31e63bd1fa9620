#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real editor on a sample player with a real accessibility bus
# (Xvfb, a private D-Bus session, AT-SPI's bus launcher) and checks what a
# screen reader hears (tests/accessibility/check_window.py). Leaves the whole
# accessible tree in BUILD/accessibility/. Ends with a line in CTest's form.
#   test-accessibility.sh [BUILD]   BUILD defaults to build/werror, configured here if need be
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/werror}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target orvex-settings orvex-demo-device >/dev/null

out="$PWD/$build/accessibility"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d -t orvex-accessibility.XXXXXX)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/player"
"$build/ui/orvex-demo-device" "$work/player" >/dev/null
contrast=7 # what orvex-demo-device writes

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "test-accessibility: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Inside its own D-Bus session: the accessibility bus, the editor, the check.
# Only the check writes to the caller (through descriptor 3); the session's
# services talk into the logs.
in_session() {
  local program=$1 player=$2 contrast=$3 out=$4
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$out/at-spi.log" &
  local launcher=$!
  local ready=""
  for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
      ready=1
      break
    fi
    sleep 0.1
  done
  [ -n "$ready" ] || { echo "test-accessibility: no accessibility bus" >&3; kill "$launcher"; return 1; }

  QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" --device "$player" >"$out/editor.log" 2>&1 &
  local editor=$!
  local status=0
  timeout 90 /usr/bin/python3 tests/accessibility/check_window.py --contrast "$contrast" --dump "$out" >&3 2>&3 || status=$?
  [ "$status" -ne 124 ] || echo "test-accessibility: the check did not finish within 90 s" >&3
  if ! kill -0 "$editor" 2>/dev/null; then
    echo "test-accessibility: the editor stopped by itself (see $out/editor.log)" >&3
    status=1
  fi
  kill "$editor" "$launcher" 2>/dev/null || true
  wait "$editor" "$launcher" 2>/dev/null || true
  return "$status"
}

started=$(date +%s.%N)
status=0
timeout 150 dbus-run-session -- bash -c "$(declare -f in_session); in_session \"\$@\"" in_session \
  "$PWD/$build/ui/orvex-settings" "$work/player" "$contrast" "$out" 3>&1 >"$out/session.out" 2>"$out/session.log" || status=$?
awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { printf "accessibility check: %.1f s\n", to - from }'
exit "$status"
