#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor and starts it, passing on its options.
#   run.sh                 finds the player by itself
#   run.sh --device DIR    takes DIR as the player's root
#   run.sh --demo          a sample player in a temporary folder, removed afterwards
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run

# CMake's own lines show the build's progress; a first build takes a while.
cmake --preset release
cmake --build --preset release -j"$(nproc)"

exec build/release/ui/orvex-settings "$@"
