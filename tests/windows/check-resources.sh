#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads back what Windows reads from our executables, with wrestool (Debian's
# icoutils): the program's application manifest (Windows 10 and 11, long
# paths, no DPI setting of its own, as Qt sets it), its icon sizes, and the
# version information of the program and of the installer (company and
# copyright).
#
#   check-resources.sh PROGRAM.exe|ZIP [SETUP.exe]
set -euo pipefail

fail() {
  echo "Windows resources: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

program=$1
if [[ "$program" == *.zip ]]; then
  unzip -p "$program" '*/orvex-settings.exe' >"$work/orvex-settings.exe"
  program=$work/orvex-settings.exe
fi

# The string values of a VERSIONINFO resource, as NAME=VALUE lines.
version_strings() {
  # Each String is its lengths and type, the key, padding NULs, the value.
  wrestool -x --raw -t 16 "$1" | /usr/bin/python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-16-le", "replace")
for key, value in re.findall("([A-Za-z]+)\0+([^\0]+)\0", text):
    print("%s=%s" % (key, value))'
}
expect_version() { # FILE NAME VALUE
  grep -qxF "$2=$3" <<<"$(version_strings "$1")" || fail "$(basename "$1"): $2 is not \"$3\": $(version_strings "$1" | grep "^$2=" || echo missing)"
}

manifest=$(wrestool -x --raw -t 24 "$program") || fail "no manifest in $(basename "$program")"
grep -q '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' <<<"$manifest" ||
  fail "the manifest names no Windows 10 and 11"
grep -q '<longPathAware[^>]*>true</longPathAware>' <<<"$manifest" || fail "the manifest does not allow long paths"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest does not run as the user"
if grep -qi 'dpiAware' <<<"$manifest"; then fail "the manifest sets DPI awareness, which Qt sets itself"; fi
echo "   manifest: Windows 10 and 11, long paths, as the user, DPI left to Qt"

wrestool -x -t 14 "$program" >"$work/icon.ico" || fail "no icon in $(basename "$program")"
sizes=$(icotool -l "$work/icon.ico" | sed 's/.*--width=\([0-9]*\).*/\1/' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "the icon holds sizes $sizes, not 16 24 32 48 256"
echo "   icon: 16, 24, 32, 48 and 256 pixels"

copyright="© 2026 les développeurs d'orvex-settings, GPL-3.0-or-later"
for file in "$program" ${2:+"$2"}; do
  expect_version "$file" CompanyName orvex-settings
  expect_version "$file" LegalCopyright "$copyright"
  echo "   $(basename "$file"): CompanyName orvex-settings, LegalCopyright $copyright"
done
