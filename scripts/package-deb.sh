#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package orvex-settings_<version>-1_<arch>.deb in the
# tree's root: a release build installed under /usr, with Debian's hardening
# flags, its library dependencies computed by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package

# The package preset: build/package. Debian's flags are read when the build
# folder is first configured.
build=build/package
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake --preset package >/dev/null
cmake --build --preset package -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/orvex-settings_*.deb)
# The programs read a player only through the drive helper.
# (grep reads the whole listing: with -q dpkg-deb would write to a closed pipe)
dpkg-deb -c "$package" | grep ' ./usr/libexec/orvex-settings/orvex-drive$' >/dev/null \
  || { echo "the package holds no /usr/libexec/orvex-settings/orvex-drive" >&2; exit 1; }
cp "$package" .
echo "$(basename "$package")"
