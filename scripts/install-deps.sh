#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the given task needs, only when missing.
#   install-deps.sh run    build and start the editor
#   install-deps.sh package  build the Debian package (scripts/package-deb.sh)
#   install-deps.sh windows  cross-build Qt and the program for Windows, make the zip
#   install-deps.sh test   build and run every test (Linux, Windows under Wine, FAT
#                          drives under qemu, fuzzers, the package installed and used under Xvfb,
#                          the tree's licence and format checks)
#   install-deps.sh bench  build and run the benchmarks (bench/startup-benchmark.sh)
#   install-deps.sh bench-windows  the same, with the Windows programs under Wine
set -euo pipefail

# fonts-liberation stands in for the window's "MS Sans Serif"; the Windows program
# carries the Liberation Sans of fonts-liberation2 (SIL OFL-1.1, made to be embedded).
# qt6-translations-l10n holds Qt's own French texts. reuse and clang-format
# check the tree's licence information and format.
common=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-liberation fonts-liberation2 qt6-translations-l10n)
# Building the package: dpkg-shlibdeps and dpkg-buildflags.
packaging=(dpkg-dev file)
# Checking the package and the installed program: validators, a virtual X
# display, synthetic clicks, the accessibility bus, screenshots, bash completion.
installed=(lintian desktop-file-utils appstream librsvg2-bin xvfb xauth xdotool x11-utils
           at-spi2-core dbus-daemon dbus-bin python3-pyatspi gir1.2-atspi-2.0 imagemagick bash-completion)
# Qt for Windows is built from Debian's source with the host's moc, rcc and uic;
# nsis makes the installer, wixl and msitools the MSI, osslsigncode signs them
# when a certificate is given.
windows=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev ninja-build zip qt6-translations-l10n nsis icoutils
         wixl msitools osslsigncode)
case "${1:-test}" in
  run)  wanted=("${common[@]}") ;;
  package) wanted=("${common[@]}" "${packaging[@]}") ;;
  bench) wanted=("${common[@]}" libbenchmark-dev libxcb1-dev xvfb dbus-daemon) ;;
  bench-windows) wanted=("${common[@]}" "${windows[@]}" libbenchmark-dev libxcb1-dev xvfb dbus-daemon wine64 wine) ;;
  windows) wanted=("${common[@]}" "${windows[@]}") ;;
  test) wanted=("${common[@]}" "${packaging[@]}" "${installed[@]}" "${windows[@]}"
                googletest libgtest-dev libbenchmark-dev libxcb1-dev clang libclang-rt-14-dev wine64 wine
                qemu-system-x86 busybox-static dosfstools mtools cpio dbus-x11 fuse3 python3-fusepy python3-jsonschema e2fsprogs strace
                python3-yaml openssl python3-dbusmock
                reuse clang-format) ;;
  *) echo "usage: $0 run|package|windows|bench|bench-windows|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi
