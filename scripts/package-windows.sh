#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip, orvex-settings-<version>-windows-x86_64.zip: one
# folder holding the program (built against a static Qt, so one executable
# with everything it loads), the station list, Qt's French translations,
# LISEZMOI.txt, the program's licence and the notices of everything the
# executable holds (scripts/windows-notices.py). Unzipped anywhere, it runs;
# nothing to install. The same folder makes the installer,
# orvex-settings-<version>-setup-x86_64.exe (ui/windows/installer.nsi), the
# per-user MSI, orvex-settings-<version>-x86_64.msi (ui/windows/orvex-settings.wxs),
# and the winget manifest of the installer, orvex-settings-<version>-winget/
# (its version, installer and default-locale files, with the installer's
# SHA-256); orvex-settings-<version>-source.tar.gz holds the source of them
# all: our tree as git archive gives it and Debian's qt6-base source package
# as the Qt build used it. With a certificate (scripts/sign-windows.sh:
# ORVEX_SIGN_PKCS12, ORVEX_SIGN_PASSWORD, ORVEX_SIGN_TIMESTAMP_URL) the
# programs, the installer, its uninstaller and the MSI are signed.
# Cross-builds Qt first when it is not cached (scripts/build-qt-windows.sh).
# Prints the zip's path on the last line, after the installer's, the source
# tarball's, the MSI's and the manifest folder's.
#
# The build is the windows-package preset's, build/windows-package.
#   ORVEX_QT_WINDOWS   Qt for Windows (default: what scripts/build-qt-windows.sh prints)
#   ORVEX_PACKAGE_DIR  where the zip, the installers and the tarball go (default: build)
#   ORVEX_RELEASE_URL  where the installer is published, for the winget manifest
#                      (default: https://example.org/orvex-settings/download)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
bash scripts/install-deps.sh windows >&2

build_dir=build/windows-package
out_dir=${ORVEX_PACKAGE_DIR:-build}
version=$(sed -n 's/^project(orvex-settings VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=orvex-settings-$version
# Qt's French texts, from the host's Qt (the file is the same on every platform).
translation=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_fr.qm
# The programs every package carries, as their place in the build folder
# without ".exe": each one is stripped, signed when a certificate is given,
# and installed beside the others. A new program is one more name here (and
# in the windows-package build preset's targets).
programs=(ui/orvex-settings orvexctl/orvexctl orvexctl/orvexctlw)
release_url=${ORVEX_RELEASE_URL:-https://example.org/orvex-settings/download}
# Checked now rather than after the build.
if bash scripts/sign-windows.sh --enabled; then bash scripts/sign-windows.sh; fi

ORVEX_QT_WINDOWS=${ORVEX_QT_WINDOWS:-$(bash scripts/build-qt-windows.sh)}
export ORVEX_QT_WINDOWS
qt_prefix=$ORVEX_QT_WINDOWS
cmake --preset windows-package >/dev/null
cmake --build --preset windows-package -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/translations"
for program in "${programs[@]}"; do
  x86_64-w64-mingw32-strip -o "$stage/$name/$(basename "$program").exe" "$build_dir/$program.exe"
  bash scripts/sign-windows.sh "$stage/$name/$(basename "$program").exe"
done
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
signing=()
# makensis signs the uninstaller before it packs it into the installer.
if bash scripts/sign-windows.sh --enabled; then signing=(-DSIGN="bash $PWD/scripts/sign-windows.sh"); fi
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage/$name" \
  -DUNINSTALL_LIST="$stage/uninstall-files.nsh" -DICON="$PWD/ui/windows/orvex-settings.ico" \
  "${signing[@]}" -DOUTFILE="$setup_path" ui/windows/installer.nsi >&2
bash scripts/sign-windows.sh "$setup_path"

# The MSI, of the same files. wixl takes paths relative to where it runs. It
# has no Environment element: the Path entry (appended to the user's Path at
# installation, taken out at removal, on orvexctl.exe's component) and the
# two actions that write and remove it are added to the package with msibuild.
msi_path=$(realpath "$out_dir")/$name-x86_64.msi
{ echo "Ce dossier a été installé par $name-x86_64.msi. La sauvegarde et l'historique"
  echo "sont dans %LOCALAPPDATA%\orvex-settings. Pour désinstaller : Paramètres >"
  echo "Applications, « Paramétrage ORVEX »."; } | sed 's/$/\r/' >"$stage/installation.txt"
cp ui/windows/orvex-settings.ico "$stage/"
(cd "$stage/$name" && find . -type f | sed 's|^\./||' | sort) |
  wixl-heat -p "" --directory-ref INSTALLDIR --component-group ProgramFiles --var var.Stage --win64 \
    >"$stage/files.wxs"
orvexctl_component=$(grep -B1 'orvexctl\.exe"' "$stage/files.wxs" | grep -o 'Id="cmp[^"]*"' | sed 's/Id="\(.*\)"/\1/')
[ -n "$orvexctl_component" ] || { echo "package-windows: no component for orvexctl.exe in the MSI" >&2; exit 1; }
rm -f "$msi_path"
(cd "$stage" && wixl -a x64 -D Win64=yes -D Version="$version" -D Stage="$name" -D Icon=orvex-settings.ico \
  -D Marker=installation.txt -o "$msi_path" "$tree/ui/windows/orvex-settings.wxs" files.wxs) >&2
printf 'Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\nEnvironment\tEnvironment\n' >"$stage/Environment.idt"
# =- : set at installation, removed with the component; [~]; : appended to the user's Path.
printf 'UserPath\t=-Path\t[~];[INSTALLDIR]\t%s\n' "$orvexctl_component" >>"$stage/Environment.idt"
msibuild "$msi_path" -i "$stage/Environment.idt"
msibuild "$msi_path" -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)"
msibuild "$msi_path" -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
bash scripts/sign-windows.sh "$msi_path"

# The winget manifest of the installer, in its multi-file form.
winget_dir=$(realpath "$out_dir")/$name-winget
bash scripts/winget-manifest.sh "$winget_dir" "$version" "$setup_path" "$release_url/$(basename "$setup_path")"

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
echo "== $setup_path: $(du -h "$setup_path" | cut -f1); $source_path: $(du -h "$source_path" | cut -f1);" \
  "$msi_path: $(du -h "$msi_path" | cut -f1)" >&2
echo "$setup_path"
echo "$source_path"
echo "$msi_path"
echo "$winget_dir"
echo "== $zip_path: $(du -h "$zip_path" | cut -f1)," \
  "orvex-settings.exe $(du -h "$stage/$name/orvex-settings.exe" | cut -f1)" >&2
echo "$zip_path"
