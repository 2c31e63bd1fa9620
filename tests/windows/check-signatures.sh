#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The signatures of a signed release (tests/windows/make-release.sh signs it
# with a certificate made for the run): every program in the zip, the
# installer and the MSI carry a valid SHA-256 Authenticode signature by that
# certificate, as osslsigncode verify checks it.
#   check-signatures.sh CERTIFICATE_PEM ZIP INSTALLER MSI
set -euo pipefail
certificate=$1 zip=$2 setup=$3 msi=$4
fail() {
  echo "signatures: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
files=("$setup" "$msi")
while IFS= read -r -d '' program; do files+=("$program"); done < <(find "$work" -name '*.exe' -print0 | sort -z)
[ ${#files[@]} -ge 4 ] || fail "the zip holds $((${#files[@]} - 2)) programs"
for file in "${files[@]}"; do
  osslsigncode verify -CAfile "$certificate" -in "$file" >"$work/verify.log" 2>&1 ||
    fail "$(basename "$file") is not signed by the run's certificate: $(tail -n 5 "$work/verify.log")"
  grep -qi 'Message digest algorithm *: SHA256' "$work/verify.log" ||
    fail "$(basename "$file") is not signed with SHA-256: $(grep -i digest "$work/verify.log")"
  echo "   $(basename "$file"): signed, SHA-256, verified"
done
