#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs Windows programs, installers and MSI packages in place with
# osslsigncode (Authenticode, SHA-256), when a certificate is given; without
# one it does nothing, and what it was given stays unsigned.
#   ORVEX_SIGN_PKCS12         the PKCS#12 file holding the certificate and its key
#   ORVEX_SIGN_PASSWORD       its password (read by osslsigncode from a pipe,
#                             never on a command line)
#   ORVEX_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server (optional)
#
#   sign-windows.sh FILE...
#   sign-windows.sh --enabled   status 0 when a certificate is given
set -euo pipefail

if [ -z "${ORVEX_SIGN_PKCS12:-}" ]; then
  [ "${1:-}" != --enabled ] || exit 1
  exit 0
fi
[ "${1:-}" != --enabled ] || exit 0
if [ ! -f "$ORVEX_SIGN_PKCS12" ] || [ -z "${ORVEX_SIGN_PASSWORD+set}" ]; then
  echo "sign-windows: ORVEX_SIGN_PKCS12 names no file, or ORVEX_SIGN_PASSWORD is not set" >&2
  exit 1
fi
command -v osslsigncode >/dev/null || { echo "sign-windows: osslsigncode is missing" >&2; exit 1; }

for file in "$@"; do
  options=(sign -pkcs12 "$ORVEX_SIGN_PKCS12" -readpass /dev/stdin -h sha256 -n "Paramétrage ORVEX"
           -i https://example.org/orvex-settings/)
  if [ -n "${ORVEX_SIGN_TIMESTAMP_URL:-}" ]; then options+=(-ts "$ORVEX_SIGN_TIMESTAMP_URL"); fi
  rm -f "$file.signed"
  if ! printf '%s' "$ORVEX_SIGN_PASSWORD" | osslsigncode "${options[@]}" -in "$file" -out "$file.signed" >&2; then
    rm -f "$file.signed"
    echo "sign-windows: $file could not be signed" >&2
    exit 1
  fi
  mv -f "$file.signed" "$file"
  echo "   signed $(basename "$file")" >&2
done
