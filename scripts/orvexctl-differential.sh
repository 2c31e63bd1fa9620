#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the same orvexctl command lines with two builds, each on a fresh copy
# of one player folder and an empty data folder, and compares what each wrote
# on standard output and standard error, its exit status and the player's
# bytes afterwards, then the manual page, the bash completion and the keys'
# list orvexctl-docs makes.
#   scripts/orvexctl-differential.sh OLD_BUILD NEW_BUILD [PLAYER_FILE]
set -euo pipefail
old=$1 new=$2
here="$(cd "$(dirname "$0")/.." && pwd)"
player_file=${3:-$here/tests/package/player-settings.dat}
work=$(mktemp -d -t orvexctl-differential.XXXXXX)
trap 'rm -rf "$work"' EXIT

profile="$work/profile.txt" bad="$work/bad.txt"
mkdir -p "$work/files"
printf '# orvex-settings profile 1\npower_off = 5 mn\nequalizer.mode = "Jazz"\nfm.a = 99,9\n' >"$work/files/good.txt"
printf '# orvex-settings profile 1\npower_of = 5 mn\n' >"$work/files/near.txt"
printf '# orvex-settings profile 1\npower_off = 5 mn\npower_off = 2 mn\n' >"$work/files/twice.txt"
printf '# orvex-settings profile 1\nbacklight = 7 sec\n' >"$work/files/value.txt"
printf '# orvex-settings profile 1\nno equals here\n' >"$work/files/line.txt"
printf 'not a profile\n' >"$work/files/notprofile.txt"
printf '# orvex-settings profile 1\nzzzzzzzzzz = 1\n' >"$work/files/unknown.txt"
head -c 100 "$player_file" >"$work/files/short.dat"

# One command line a line, its words apart by "|"; PLAYER is the player's
# folder, FILES the fixtures'.
commands=$(cat <<'LINES'
--help
--version
help
show
show|--json
get|power_off|contrast|fm.preset|equalizer.mode
get|--json|power_off|fm.a|sound.bass
get|nosuchkey
get|power_of
get
set|power_off=5mn
set|power_off=xx
set|backlight=nope|equalizer.mode=jazz
set|nope
set|power_off=2 mn|--dry-run
set|-n|equalizer.mode=EXTREME BASSE|fm.a=100.1|contrast=3
set|power_off= 2 MN |contrast=+4
set|power_off=2 mn
set|fm.preset=t|sound.focus=aigues
set|contrast=11
set|equalizer.rock.4khz=-13
set|fm.a=108.1
export|-
export|FILES/out.txt
import|FILES/good.txt|--dry-run
import|FILES/good.txt
import|FILES/good.txt|--only|fm
import|FILES/good.txt|--only|nope
import|FILES/near.txt
import|FILES/twice.txt
import|FILES/value.txt
import|FILES/line.txt
import|FILES/notprofile.txt
import|FILES/unknown.txt
import|FILES/missing.txt
diff
diff|FILES/good.txt
diff|PLAYER|FILES/good.txt
diff|FILES/short.dat
history
history|--json
restore|--dry-run
restore|3
show|--file|FILES/short.dat
show|--file|FILES/missing.dat
show|--backup
show|--bogus
bogus
set|--file|FILES/short.dat|power_off=5mn
LINES
)

run_all() { # build output
  local build=$1 out=$2 n=0
  mkdir -p "$out"
  while IFS= read -r line; do
    n=$((n + 1))
    rm -rf "$work/player" "$work/data"
    mkdir -p "$work/player" "$work/data"
    cp "$player_file" "$work/player/settings.dat"
    line=${line//PLAYER/$work/player}
    line=${line//FILES/$work/files}
    local words=()
    IFS='|' read -r -a words <<<"$line"
    local device=(--device "$work/player")
    case "$line" in --help|--version|help|bogus|*--file*|*--backup*|diff*) device=() ;; esac
    [ "$line" = diff ] && device=(--device "$work/player")
    local status=0
    XDG_DATA_HOME="$work/data" HOME="$work/data" "$build/orvexctl/orvexctl" "${words[@]}" "${device[@]}" \
      >"$out/$n.out" 2>"$out/$n.err" || status=$?
    { echo "$line"; echo "status $status"; sha256sum <"$work/player/settings.dat"
      [ -e "$work/files/out.txt" ] && cat "$work/files/out.txt" && rm "$work/files/out.txt"; true
    } | sed "s|$work|WORK|g" >"$out/$n.meta"
    # The backup sits beside the program: each build names its own folder.
    sed -i "s|$work|WORK|g; s|$(cd "$build" && pwd)|BUILD|g" "$out/$n.out" "$out/$n.err"
  done <<<"$commands"
  for f in orvexctl.1 orvexctl.bash-completion; do cp "$build/desktop/$f" "$out/$f" 2>/dev/null || true; done
  [ -x "$build/orvexctl/orvexctl-docs" ] && "$build/orvexctl/orvexctl-docs" keys >"$out/keys.txt" || true
}

run_all "$old" "$work/old"
run_all "$new" "$work/new"
echo "$(wc -l <<<"$commands") command lines"
if [ -n "${ORVEX_DIFFERENTIAL_KEEP:-}" ]; then mkdir -p "$ORVEX_DIFFERENTIAL_KEEP"; cp -r "$work/old" "$work/new" "$ORVEX_DIFFERENTIAL_KEEP"/; fi
if diff -ru "$work/old" "$work/new" >"$work/diff.txt"; then
  echo "same output, status and bytes for every command line"
else
  head -80 "$work/diff.txt"
  exit 1
fi
