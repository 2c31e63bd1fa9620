#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer's words, as makensis builds its pages from
# ui/windows/installer.nsi (over a stage of two files): the GPL asks for no
# acceptance, so the licence page is passed with "Suivant", never with
# "J'accepte", and says nothing of accepting it; the finish page offers
# "Afficher LISEZMOI"; the entry in the list of programs has its size; a
# user Path too long to change is told in French, and every change of the
# Path is broadcast to the running programs.
#
#   check-installer-words.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() {
  echo "installer words: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/stage"
echo licence >"$work/stage/LICENCE.txt"
echo lisezmoi >"$work/stage/LISEZMOI.txt"
: >"$work/uninstall.nsh"
# MUI_VERBOSE 4: the pages' own commands appear in the log too.
makensis -V4 -DMUI_VERBOSE=4 -INPUTCHARSET UTF8 -DVERSION=0.0 -DSTAGE="$work/stage" \
  -DUNINSTALL_LIST="$work/uninstall.nsh" -DICON="$PWD/ui/windows/orvex-settings.ico" \
  -DOUTFILE="$work/setup.exe" ui/windows/installer.nsi >"$work/log" 2>&1 ||
  fail "makensis failed: $(tail -n 20 "$work/log")"

licence=$(grep '^LicenseText: ' "$work/log") || fail "no licence page"
[[ "$licence" == *'"$(^NextBtn)"' ]] || fail "the licence page is not passed with \"Suivant\": $licence"
# Neither the default words ("Si vous acceptez ... cliquez sur J'accepte")
# nor any asking the user to accept.
if grep -qiE "MUI_INNERTEXT_LICENSE_BOTTOM|J'a?&?ccepte|acceptez|devez accepter" <<<"$licence"; then
  fail "the licence page asks for acceptance: $licence"
fi
echo "   licence page: read, then \"Suivant\""

grep -q '^Plugin command: CreateControl BUTTON .* Afficher LISEZMOI$' "$work/log" ||
  fail "the finish page does not offer \"Afficher LISEZMOI\""
echo "   finish page: \"Afficher LISEZMOI\""

grep -q '^WriteRegDWORD: HKCU\\.*\\Uninstall\\orvex-settings\\EstimatedSize=' "$work/log" ||
  fail "the programs' entry has no EstimatedSize"
echo "   programs' entry: EstimatedSize"

grep -q '^MessageBox: .*"Le Path de votre compte est trop long (plus de 1023 caractères) : il est laissé tel quel' \
  "$work/log" || fail "a Path too long to change is not told"
writes=$(grep -cE '^(WriteRegExpandStr|DeleteRegValue): HKCU\\Environment\\Path' "$work/log")
broadcasts=$(grep -c '^SendMessage: .*(0xFFFF,0x001A,0,STR:Environment)' "$work/log")
[ "$writes" -ge 2 ] && [ "$broadcasts" -ge 2 ] ||
  fail "$writes changes of the user's Path, $broadcasts WM_SETTINGCHANGE broadcasts"
echo "   user Path: a French word when too long, each change broadcast"
