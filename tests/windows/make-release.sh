#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release the Windows checks try, signed as a packager signs it: a
# throwaway self-signed code-signing certificate is made for the run, in
# RELEASE_DIR/signing (its PEM for osslsigncode verify, its PKCS#12 for the
# packaging), and scripts/package-windows.sh is given it. No time stamp: the
# run has no network.
#   make-release.sh RELEASE_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
release_dir=$1
signing=$release_dir/signing
rm -rf "$signing"
mkdir -p "$signing"
password=$(head -c 18 /dev/urandom | base64)
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=orvex-settings test signing" \
  -addext extendedKeyUsage=codeSigning -keyout "$signing/key.pem" -out "$signing/certificate.pem" 2>/dev/null
printf '%s' "$password" | openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/certificate.pem" \
  -passout stdin -out "$signing/certificate.p12"
rm -f "$signing/key.pem"
ORVEX_PACKAGE_DIR=$release_dir ORVEX_SIGN_PKCS12=$signing/certificate.p12 ORVEX_SIGN_PASSWORD=$password \
  exec bash scripts/package-windows.sh
