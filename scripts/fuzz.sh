#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each libFuzzer target on its seed corpus for 30 seconds (the cache variable
# ORVEX_FUZZ_SECONDS of build/fuzz): the fuzz workflow preset, label fuzz.
# A crash leaves its input in build/fuzz/fuzz/NAME/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/test.sh fuzz
