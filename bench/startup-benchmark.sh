#!/usr/bin/env bash
# Starts the editor and a bare Qt window of the same size and title
# alternately under Xvfb, on a sample player folder made by our codecs, and
# prints the median time to a mapped window and peak resident memory of each,
# with their ratios.
#   bench/startup-benchmark.sh [RUNS] [--with-text]   (default 15 runs of each)
# --with-text also starts the bare window showing one line of text.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=15
extra=()
for arg in "$@"; do
  case "$arg" in
    --with-text) extra+=(--with-text) ;;
    *) runs=$arg ;;
  esac
done
bash scripts/install-deps.sh bench

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVEX_BENCHMARK=ON -DORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" \
  --target orvex-settings orvex-demo-device orvex_bare_window orvex_startup_benchmark >/dev/null

work=$(mktemp -d -t orvex-startup.XXXXXX)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The player: a 621-byte settings.dat written by our codecs.
"$build"/ui/orvex-demo-device "$work" >/dev/null

# A display of our own, free of any window manager.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

# A desktop session has a session bus; without one, each Qt program would
# start its own through dbus-launch.
session=()
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
unset QT_QPA_PLATFORM
DISPLAY=":$display" "${session[@]}" "$build"/bench/orvex_startup_benchmark --runs "$runs" "${extra[@]}" \
  --title "Paramètrage ORVEX firm. 3.296 (V2.0.)" \
  --bare "$build"/bench/orvex_bare_window --editor "$build"/ui/orvex-settings -- --device "$work"
