#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test, one CMake workflow preset (configure, build,
# CTest) per build, each with its own CTest summary:
#   werror    warnings as errors: the suites, the tree's licence and format,
#             the editor on a real accessibility bus, and the Debian package
#             built, checked, installed, used under Xvfb and removed
#   sanitize  the suites under AddressSanitizer and UndefinedBehaviorSanitizer
#   windows   the Windows build's suites under Wine, and the zip tried as a user would
#   fat       the file handling on real FAT drives under qemu
#   fuzz      a short run of each fuzzer
# Every build runs even when an earlier one failed; the run ends with each
# build's count from its CTest JUnit file, and fails when any build did.
#   test.sh [PRESET...]   only these builds
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(werror sanitize windows fat fuzz)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

failed=()
for preset in "${presets[@]}"; do
  echo "== $preset"
  rm -f "build/$preset/ctest-junit.xml"
  if [ "$preset" = windows ] && [ -z "${ORVEX_QT_WINDOWS:-}" ]; then
    # Qt for Windows, cross-built once and cached.
    if ! ORVEX_QT_WINDOWS=$(bash scripts/build-qt-windows.sh); then
      failed+=("$preset")
      continue
    fi
    export ORVEX_QT_WINDOWS
  fi
  started=$SECONDS
  cmake --workflow --preset "$preset" || failed+=("$preset")
  echo "== $preset: $((SECONDS - started)) s"
done

junit=()
for preset in "${presets[@]}"; do junit+=("$preset=build/$preset/ctest-junit.xml"); done
/usr/bin/python3 tests/support/junit_totals.py "${junit[@]}" || true
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
