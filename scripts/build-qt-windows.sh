#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Qt for 64-bit Windows from Debian's own qt6-base source package
# (Debian's patches applied), with MinGW-w64, and installs it into a cache
# folder named by the Qt version and a hash of everything that shapes the
# build. A complete cache is used as it is. Prints the install prefix, alone,
# on stdout; everything else goes to stderr.
#
# The version is the host's Qt: the cross build uses the host's moc, rcc and
# uic, which must match it.
#
# Qt is built static: the editor becomes one executable with one C++ runtime.
# A shared Qt would need its DLLs, plugins and the MinGW runtime DLLs beside
# the program, and the project's -static link would put a second C++ runtime
# into the executable beside the one the Qt DLLs load.
#
#   ORVEX_JOBS       parallel compile jobs (default: every core)
#   XDG_CACHE_HOME   cache root (default: ~/.cache)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${ORVEX_JOBS:-$(nproc)}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/orvex-settings

host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) || {
  echo "build-qt-windows: the host's Qt (qt6-base-dev) is not installed" >&2
  exit 1
}
qt_version=${host_version%%+*}   # 6.4.2+dfsg-10 -> 6.4.2
qt_version=${qt_version%%-*}

# The Debian tarball lacks src/3rdparty/wintab, so tablet events are off;
# direct2d itself must stay, as the windows plugin does not link without it.
# Without OpenGL the windows plugin compiles only with dynamic OpenGL off too.
switches=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_dynamicgl=OFF
)

# The compilers Qt is built with, for Windows; the host's tools from /usr.
toolchain_text='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'

compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null) || {
  echo "build-qt-windows: x86_64-w64-mingw32-g++-posix is not installed" >&2
  exit 1
}
hash=$(printf '%s\n' "$host_version" "$compiler_version" "$toolchain_text" "${switches[@]}" |
  sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-$hash
stamp=$prefix/.orvex-complete

# Debian's source package as the build used it (.dsc and tarballs), kept in
# the cache for the source tarball handed out with the Windows program.
source_keep=$prefix/source

mkdir -p "$cache_root"
# One build at a time; a second caller waits, then finds the cache.
exec 9>"$prefix.lock"
flock 9

# An apt of our own in folder $1: its source list, lists and cache, never the machine's.
private_apt() {
  mkdir -p "$1/apt/lists/partial" "$1/apt/cache/archives/partial" "$1/apt/parts"
  cat >"$1/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
  apt_options=(
    -o Dir::Etc::SourceList="$1/apt/sources.list"
    -o Dir::Etc::SourceParts="$1/apt/parts"
    -o Dir::State::Lists="$1/apt/lists"
    -o Dir::Cache="$1/apt/cache"
    -o APT::Sandbox::User="$(id -un)"
  )
  apt-get "${apt_options[@]}" update -qq >&2
}

if [ -f "$stamp" ]; then
  # A cache made before the source was kept: fetch the same source once more.
  if ! ls "$source_keep"/*.dsc >/dev/null 2>&1; then
    echo "build-qt-windows: fetching Debian's qt6-base $host_version source into $source_keep" >&2
    fetch=$(mktemp -d "$cache_root/fetch.XXXXXX")
    private_apt "$fetch"
    mkdir -p "$fetch/src"
    (cd "$fetch/src" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$host_version" >&2)
    mkdir -p "$source_keep"
    mv "$fetch"/src/qt6-base_* "$source_keep/"
    rm -rf "$fetch"
  fi
  echo "build-qt-windows: using the cached Qt $qt_version in $prefix" >&2
  echo "$prefix"
  exit 0
fi

started=$SECONDS
work=$cache_root/work-$qt_version-$hash
rm -rf "$work" "$prefix"
mkdir -p "$work/src"
echo "== Qt $host_version for Windows: fetching Debian's source into $work/src" >&2
private_apt "$work"
# apt-get source unpacks with dpkg-source, which applies Debian's patch series.
(cd "$work/src" && apt-get "${apt_options[@]}" source -qq "qt6-base=$host_version" >&2)
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$source_dir" ] && [ -f "$source_dir/debian/patches/series" ] || {
  echo "build-qt-windows: no unpacked qt6-base source in $work/src" >&2
  exit 1
}
printf '%s\n' "$toolchain_text" >"$work/toolchain.cmake"

echo "== configuring Qt (log: $work/configure.log)" >&2
log_failure() { echo "build-qt-windows: $1 failed; the end of $2:" >&2; tail -n 60 "$2" >&2; exit 1; }
configure_started=$SECONDS
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${switches[@]}" >"$work/configure.log" 2>&1 || log_failure configure "$work/configure.log"
configured=$SECONDS
echo "== building Qt with $jobs jobs (log: $work/build.log)" >&2
cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || log_failure build "$work/build.log"
built=$SECONDS
cmake --install "$work/build" --strip >"$work/install.log" 2>&1 || log_failure install "$work/install.log"
printf 'Qt %s for x86_64-w64-mingw32 (%s)\n' "$host_version" "$compiler_version" >"$stamp"
printf '%s\n' "${switches[@]}" >>"$stamp"
mkdir -p "$source_keep"
mv "$work"/src/qt6-base_* "$source_keep/"
rm -rf "$work"

echo "== Qt $qt_version for Windows built in $((SECONDS - started))s" \
  "(configure $((configured - configure_started))s, compile $((built - configured))s," \
  "$jobs jobs), $(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
