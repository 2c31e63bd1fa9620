#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build and its checks under Wine: the windows workflow preset
# with Qt for Windows from scripts/build-qt-windows.sh (cached). Its tests
# carry the labels wine, release (the zip, the installer, the source tarball
# and the programs' resources) and captions (ctest --preset windows -L release).
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/test.sh windows
