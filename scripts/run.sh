#!/usr/bin/env bash
# Builds the editor and starts it, passing on its options.
#   run.sh                 finds the player by itself
#   run.sh --device DIR    takes DIR as the player's root
#   run.sh --demo          a sample player in a temporary folder, removed afterwards
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target orvex-settings orvex-demo-device >/dev/null

args=()
demo=""
for arg in "$@"; do
  if [ "$arg" = "--demo" ]; then
    if [ -z "$demo" ]; then
      demo=$(mktemp -d -t orvex-demo.XXXXXX)
      trap 'rm -rf "$demo"' EXIT
      build/release/ui/orvex-demo-device "$demo" >/dev/null
      args+=(--device "$demo")
    fi
  else
    args+=("$arg")
  fi
done

build/release/ui/orvex-settings "${args[@]}"
