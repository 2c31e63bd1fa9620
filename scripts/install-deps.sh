#!/usr/bin/env bash
# Installs the Debian 12 packages the given task needs, only when missing.
#   install-deps.sh run    build and start the editor
#   install-deps.sh test   build and run every test (Linux, Windows under Wine, fuzzers)
#   install-deps.sh bench  build and run the benchmarks (bench/startup-benchmark.sh)
set -euo pipefail

# fonts-liberation stands in for the window's "MS Sans Serif".
common=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-liberation)
case "${1:-test}" in
  run)  wanted=("${common[@]}") ;;
  bench) wanted=("${common[@]}" libbenchmark-dev libxcb1-dev xvfb dbus-daemon) ;;
  test) wanted=("${common[@]}" googletest libgtest-dev libbenchmark-dev libxcb1-dev clang libclang-rt-14-dev
                g++-mingw-w64-x86-64-posix wine64 wine) ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
