#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The file handling on real FAT drives under qemu (tests/fat/fat_machine.py):
# the fat workflow preset, label fat.
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/test.sh fat
