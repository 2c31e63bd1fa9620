#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip, orvex-settings-<version>-windows-x86_64.zip: one
# folder holding the program (built against a static Qt, so one executable
# with everything it loads), the station list, Qt's French translations,
# LISEZMOI.txt, the program's licence and the notices of everything the
# executable holds (scripts/windows-notices.py). Unzipped anywhere, it runs;
# nothing to install. The same folder makes the installer,
# orvex-settings-<version>-setup-x86_64.exe (ui/windows/installer.nsi), and
# orvex-settings-<version>-source.tar.gz holds the source of both: our tree
# as git archive gives it and Debian's qt6-base source package as the Qt
# build used it.
# Cross-builds Qt first when it is not cached (scripts/build-qt-windows.sh).
# Prints the zip's path on the last line, after the installer's and the
# source tarball's.
#
# The build is the windows-package preset's, build/windows-package.
#   ORVEX_QT_WINDOWS   Qt for Windows (default: what scripts/build-qt-windows.sh prints)
#   ORVEX_PACKAGE_DIR  where the zip, the installer and the tarball go (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows >&2

build_dir=build/windows-package
out_dir=${ORVEX_PACKAGE_DIR:-build}
version=$(sed -n 's/^project(orvex-settings VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=orvex-settings-$version
# Qt's French texts, from the host's Qt (the file is the same on every platform).
translation=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_fr.qm

ORVEX_QT_WINDOWS=${ORVEX_QT_WINDOWS:-$(bash scripts/build-qt-windows.sh)}
export ORVEX_QT_WINDOWS
qt_prefix=$ORVEX_QT_WINDOWS
cmake --preset windows-package >/dev/null
cmake --build --preset windows-package -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/translations"
x86_64-w64-mingw32-strip -o "$stage/$name/orvex-settings.exe" "$build_dir/ui/orvex-settings.exe"
x86_64-w64-mingw32-strip -o "$stage/$name/orvexctl.exe" "$build_dir/orvexctl/orvexctl.exe"
cp data/station_fm2.csv "$stage/$name/"
cp "$translation" "$stage/$name/translations/"
# For Notepad: a byte order mark says UTF-8, lines end in CR LF.
{ printf '\357\273\277'; sed 's/$/\r/' ui/windows/LISEZMOI.txt; } >"$stage/$name/LISEZMOI.txt"
# The licence and the notices, from the Qt source the build used.
qt_source=$(ls "$qt_prefix"/source/qt6-base_*.orig.tar.* | head -n1)
qt_version=$(basename "$qt_source" | sed 's/^qt6-base_\([0-9.]*\).*/\1/')
/usr/bin/python3 scripts/windows-notices.py "$stage/$name" "$qt_source" "$qt_version"

mkdir -p "$out_dir"
zip_path=$(realpath "$out_dir")/$name-windows-x86_64.zip
rm -f "$zip_path"
(cd "$stage" && zip -q -X -r -9 "$zip_path" "$name")

# The installer, of the same files; its uninstaller deletes each of them by name.
setup_path=$(realpath "$out_dir")/$name-setup-x86_64.exe
(
  cd "$stage/$name"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$stage/uninstall-files.nsh"
rm -f "$setup_path"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage/$name" \
  -DUNINSTALL_LIST="$stage/uninstall-files.nsh" -DICON="$PWD/ui/windows/orvex-settings.ico" \
  -DOUTFILE="$setup_path" ui/windows/installer.nsi >&2

# The source of what the zip and the installer hold: our tree, and the Qt
# source package kept beside the Qt build.
source_path=$(realpath "$out_dir")/$name-source.tar.gz
HOME=${ORVEX_REAL_HOME:-$HOME} git archive --format=tar --prefix="$name/" -o "$stage/source.tar" HEAD || {
  echo "package-windows: the source tarball is made with git archive, from a git checkout" >&2
  exit 1
}
(cd "$qt_prefix/source" && tar -rf "$stage/source.tar" --owner=0 --group=0 --numeric-owner \
  --transform "s|^|$name/qt6-base-source/|" qt6-base_*)
gzip -9n <"$stage/source.tar" >"$source_path"
echo "== $setup_path: $(du -h "$setup_path" | cut -f1); $source_path: $(du -h "$source_path" | cut -f1)" >&2
echo "$setup_path"
echo "$source_path"
echo "== $zip_path: $(du -h "$zip_path" | cut -f1)," \
  "orvex-settings.exe $(du -h "$stage/$name/orvex-settings.exe" | cut -f1)" >&2
echo "$zip_path"
