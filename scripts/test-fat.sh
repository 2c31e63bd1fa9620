#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the editor's file handling on real FAT drives: Debian's own kernel
# boots under qemu (software emulation, no KVM needed) from an initramfs of
# busybox and our statically linked test programs, mounts disk images made
# with mkfs.vfat through the kernel's vfat driver under /media, runs the
# tests, and powers off. The images are then checked from outside with
# mtools and fsck.fat: first cluster, attributes, every byte.
#
# Drives in the machine (the images are prepared here with mtools):
#   /media/anne/ORVEX   FAT32, SETTINGS.DAT hidden+system+read-only, mounted as a desktop does
#   /media/anne/FULL    FAT16, not one free cluster left, SETTINGS.DAT without attributes (as a copy leaves it)
#   /media/anne/LOCKED  FAT12, as ORVEX, mounted read-only
#   /media/scratch      FAT32, empty, mounted as ORVEX; the temporary folder of the platform and core suites (run as root)
#
# Ends with a line in ctest's form counting the guest's tests and the host's
# checks, for the total of scripts/test.sh.
#
#   ORVEX_FAT_BUILD_DIR  build folder of the static programs (default: build/fat)
#   ORVEX_FAT_TIMEOUT    seconds the machine may run before it is stopped (default: 180)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${ORVEX_FAT_BUILD_DIR:-build/fat}
time_limit=${ORVEX_FAT_TIMEOUT:-180}
cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/orvex-settings
jobs=$(nproc)
started=$SECONDS
export MTOOLS_SKIP_CHECK=1 LC_ALL=C

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-fat.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== FAT drives under qemu, work folder $work"

# --- The kernel ---------------------------------------------------------------

# The modules the guest loads, dependencies first; those the kernel has built
# in are left out. virtio_pci carries virtio_blk's disks.
wanted_modules=(virtio_pci virtio_blk fat vfat nls_cp437 nls_ascii)

kernel_package() {
  local package
  package=$(apt-cache depends linux-image-amd64 2>/dev/null |
            sed -n 's/^ *Depends: \(linux-image-6\.1\.0-[0-9]*-amd64\)$/\1/p' | head -n1)
  if [ -z "$package" ]; then
    package=$(apt-cache search --names-only '^linux-image-6\.1\.0-[0-9]+-amd64$' 2>/dev/null |
              cut -d' ' -f1 | sort -V | tail -n1)
  fi
  echo "$package"
}

# Unpacks vmlinuz and the wanted modules of $1 (a .deb) into $2, with the
# file load-order listing the modules to load, in order. The package's
# archive is decompressed once; every member is then taken from that copy.
unpack_kernel() {
  local deb=$1 into=$2 data=$2.tar listing release
  dpkg-deb --fsys-tarfile "$deb" >"$data"
  listing=$(tar -tf "$data")
  release=$(sed -n 's|^\./lib/modules/\([^/]*\)/modules\.builtin$|\1|p' <<<"$listing")
  [ -n "$release" ] || { echo "no modules.builtin in $deb" >&2; return 1; }
  mkdir -p "$into/modules"
  tar -xOf "$data" "./lib/modules/$release/modules.builtin" >"$into/modules.builtin"
  tar -xOf "$data" "./boot/vmlinuz-$release" >"$into/vmlinuz"

  local -A done_modules=()
  local order=()
  add_module() {
    local name=${1//-/_} path depends dep
    [ -z "${done_modules[$name]:-}" ] || return 0
    done_modules[$name]=1
    path=$(grep -E "^\./lib/modules/$release/kernel/.*/${name//_/[-_]}\.ko$" <<<"$listing" | head -n1 || true)
    if [ -z "$path" ]; then
      if grep -qE "/${name//_/[-_]}\.ko$" "$into/modules.builtin"; then return 0; fi
      echo "module $name is neither in $deb nor built in" >&2
      return 1
    fi
    tar -xOf "$data" "$path" >"$into/modules/$name.ko"
    depends=$(grep -a -o 'depends=[a-z0-9_,-]*' "$into/modules/$name.ko" | head -n1 | cut -d= -f2)
    for dep in ${depends//,/ }; do add_module "$dep"; done
    order+=("$name")
  }
  for module in "${wanted_modules[@]}"; do add_module "$module"; done
  printf '%s\n' "${order[@]}" >"$into/load-order"
  echo "$release" >"$into/release"
  rm -f "$data"
}

package=$(kernel_package)
if [ -z "$package" ]; then
  apt-get update -qq
  package=$(kernel_package)
fi
[ -n "$package" ] || { echo "no linux-image-6.1.0-*-amd64 package known to apt" >&2; exit 1; }
version=$(apt-cache show --no-all-versions "$package" | sed -n 's/^Version: //p' | head -n1)
kernel=$cache/$package-$version
if [ ! -s "$kernel/load-order" ]; then
  echo "fetching $package $version into $cache"
  mkdir -p "$cache"
  download=$(mktemp -d "$cache/download.XXXXXX")
  # The cache belongs to us, not to apt's sandbox user.
  sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
  if ! (cd "$download" && apt-get "${sandbox[@]}" download -q "$package=$version") ||
     ! unpack_kernel "$download"/*.deb "$download/unpacked"; then
    rm -rf "$download"
    echo "cannot fetch $package $version" >&2
    exit 1
  fi
  # Another run may have unpacked the same kernel meanwhile: either copy will do.
  [ -s "$kernel/load-order" ] || rm -rf "$kernel"
  mv -T "$download/unpacked" "$kernel" 2>/dev/null || true
  rm -rf "$download"
  # Older kernels of ours are of no further use.
  find "$cache" -maxdepth 1 -name 'linux-image-*' ! -path "$kernel" -exec rm -rf {} +
fi
echo "kernel $(cat "$kernel/release") ($package $version), modules: $(tr '\n' ' ' <"$kernel/load-order")"

# --- The static test programs -------------------------------------------------

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DORVEX_WERROR=ON -DORVEX_BUILD_UI=OFF \
  -DORVEX_FAT_TESTS=ON -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
suites=(orvex_fat_tests orvex_platform_tests orvex_core_tests)
cmake --build "$build_dir" -j"$jobs" --target "${suites[@]}"
built=$SECONDS

# --- The initramfs ------------------------------------------------------------

root=$work/root
mkdir -p "$root"/{bin,dev,proc,sys,media,tmp,modules}
cp /bin/busybox "$root/bin/busybox"
ln -s busybox "$root/bin/sh"
for suite in "${suites[@]}"; do
  strip -o "$root/bin/$suite" "$build_dir/tests/$suite"
done
cp "$kernel"/modules/*.ko "$kernel/load-order" "$root/modules/"
cat >"$root/init" <<'EOF'
#!/bin/sh
/bin/busybox --install -s /bin
export PATH=/bin GTEST_COLOR=no
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
for module in $(cat /modules/load-order); do
  insmod "/modules/$module.ko" || echo "insmod $module failed"
done
tries=0
while [ ! -b /dev/vdd ] && [ $tries -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done

# A suite that hangs is stopped, and the others still run. (busybox's
# timeout leaves a watcher behind in the current folder, which must not be
# one of the drives.)
suite() {
  name=$1
  shift
  echo "=== suite $name"
  timeout -s KILL 60 "$@"
  echo "=== exit $name $?"
}
# Everything below goes to the second serial port, away from the kernel's messages.
{
  # What udisks gives a desktop user for a FAT stick.
  desktop=uid=1000,gid=1000,shortname=mixed,utf8=1,showexec,flush,errors=remount-ro
  mkdir -p /media/anne/ORVEX /media/anne/FULL /media/anne/LOCKED /media/scratch
  mount -t vfat -o "$desktop" /dev/vda /media/anne/ORVEX
  mount -t vfat -o "$desktop" /dev/vdb /media/anne/FULL
  mount -t vfat -o "ro,$desktop" /dev/vdc /media/anne/LOCKED
  mount -t vfat -o "$desktop" /dev/vdd /media/scratch
  grep ' vfat ' /proc/self/mounts
  ORVEX_FAT_PLAYER=/media/anne/ORVEX ORVEX_FAT_FULL=/media/anne/FULL ORVEX_FAT_LOCKED=/media/anne/LOCKED \
  ORVEX_FAT_SCRATCH=/media/scratch \
    suite orvex_fat_tests su -p -s /bin/sh -c "/bin/orvex_fat_tests --gtest_brief=1" anne
  TMPDIR=/media/scratch suite orvex_platform_tests /bin/orvex_platform_tests --gtest_brief=1
  TMPDIR=/media/scratch suite orvex_core_tests /bin/orvex_core_tests --gtest_brief=1
  umount /media/anne/ORVEX /media/anne/FULL /media/anne/LOCKED /media/scratch && echo "=== unmounted"
  echo "=== done"
} >/dev/ttyS1 2>&1
sync
poweroff -f
EOF
chmod +x "$root/init"
mkdir -p "$root/etc"
printf 'root:x:0:0:root:/:/bin/sh\nanne:x:1000:1000:anne:/media/anne:/bin/sh\n' >"$root/etc/passwd"
printf 'root:x:0:\nanne:x:1000:\n' >"$root/etc/group"
(cd "$root" && find . | cpio -o -H newc -R 0:0 --quiet) >"$work/initrd"

# --- The drives ---------------------------------------------------------------

# A 621-byte settings file of random bytes, stored as mtools stores an 8.3
# name, with the given attributes (+h +s +r, as the editor leaves it).
make_drive() { # image label fat-size kilobytes attributes [mkfs options]
  mkfs.vfat -C -F "$3" -n "$2" "${@:6}" "$1" "$4" >/dev/null
  head -c 621 /dev/urandom >"$1.settings"
  mcopy -i "$1" "$1.settings" ::SETTINGS.DAT
  # shellcheck disable=SC2086 # one word per attribute
  [ -z "$5" ] || mattrib -i "$1" $5 ::SETTINGS.DAT
}
free_bytes() { mdir -i "$1" -a :: | sed -n 's/ bytes free//p' | tr -dc '0-9'; }
first_cluster() { mshowfat -i "$1" ::SETTINGS.DAT | sed -n 's/.*<\([0-9]*\)[->].*/\1/p'; }

player=$work/player.img full=$work/full.img locked=$work/locked.img scratch=$work/scratch.img
make_drive "$player" ORVEX 32 65536 "+h +s +r" -s 1
make_drive "$full" FULL 16 8192 "" -s 1
truncate -s "$(free_bytes "$full")" "$work/filler"
mcopy -i "$full" "$work/filler" ::FILLER.BIN
make_drive "$locked" LOCKED 12 2048 "+h +s +r"
mkfs.vfat -C -F 32 -s 1 -n SCRATCH "$scratch" 65536 >/dev/null
for image in "$player" "$full" "$locked"; do first_cluster "$image" >"$image.cluster"; done
cp "$locked" "$work/locked.before"

# --- The run ------------------------------------------------------------------

drives=()
for image in "$player" "$full" "$locked" "$scratch"; do
  drives+=(-drive "file=$image,format=raw,if=virtio")
done
status=0
touch "$work/console.log" "$work/results.log"
timeout --kill-after=10 "$time_limit" qemu-system-x86_64 -nodefaults -no-user-config -machine pc,accel=tcg \
  -m 512 -smp 1 -display none -no-reboot -monitor none \
  -kernel "$kernel/vmlinuz" -initrd "$work/initrd" -append "console=ttyS0 panic=-1 quiet" \
  -serial "file:$work/console.log" -serial "file:$work/results.log" "${drives[@]}" || status=$?
ran=$SECONDS
tr -d '\r' <"$work/results.log" >"$work/results.txt"
cat "$work/results.txt"
if [ "$status" -ne 0 ] || ! grep -qx '=== done' "$work/results.txt"; then
  echo "the machine did not finish (qemu exit $status); its console:" >&2
  tail -n 40 "$work/console.log" >&2
fi

# --- The count ------------------------------------------------------------------

total=0
failed=0
count_suite() { # name
  local output summary ran_line tests passed skipped failures rc
  output=$(sed -n "/^=== suite $1\$/,/^=== exit $1 /p" "$work/results.txt")
  ran_line=$(grep -E '^\[==========\] [0-9]+ tests? from .* ran\.' <<<"$output" || true)
  rc=$(sed -n "s/^=== exit $1 //p" <<<"$output")
  if [ -z "$ran_line" ]; then
    echo "$1: no summary, it did not finish"
    total=$((total + 1)) failed=$((failed + 1))
    return
  fi
  # The brief output lists no failures: they are the tests neither passed nor skipped.
  tests=$(awk '{ print $2 }' <<<"$ran_line")
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' <<<"$output")
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?.*/\1/p' <<<"$output")
  failures=$((tests - ${passed:-0} - ${skipped:-0}))
  # A crash after the summary still fails the run.
  if [ "$rc" != 0 ] && [ "$failures" -eq 0 ]; then failures=1; fi
  summary="$1: $tests tests, ${skipped:-0} skipped, $failures failed"
  echo "$summary"
  total=$((total + tests)) failed=$((failed + failures))
}
for suite in "${suites[@]}"; do count_suite "$suite"; done

# The host's view of the images, after the machine is off.
check() { # description command...
  local description=$1
  shift
  total=$((total + 1))
  if "$@"; then
    echo "host check passed: $description"
  else
    echo "host check FAILED: $description"
    failed=$((failed + 1))
  fi
}
# The only byte that differs is the one the tests change, inverted.
one_byte_inverted() { # image
  local differences offset old new
  mtype -i "$1" ::SETTINGS.DAT >"$1.after"
  [ "$(stat -c %s "$1.after")" -eq 621 ] || return 1
  differences=$(cmp -l "$1.settings" "$1.after" || true)
  [ -n "$differences" ] && [ "$(wc -l <<<"$differences")" -eq 1 ] || return 1
  read -r offset old new <<<"$differences"
  [ "$offset" -eq 101 ] && [ $((8#$old ^ 8#$new)) -eq 255 ]
}
same_first_cluster() { [ -n "$(cat "$1.cluster")" ] && [ "$(first_cluster "$1")" = "$(cat "$1.cluster")" ]; }
hidden_system_read_only() {
  local flags
  flags=$(mattrib -i "$1" ::SETTINGS.DAT | sed 's/::.*//')
  [[ $flags == *S* && $flags == *H* && $flags == *R* ]]
}
only_files() { [ "$(mdir -i "$1" -a -b :: | tr '\n' ' ')" = "$2" ]; }
clean_file_system() { fsck.fat -n "$1" >"$1.fsck" 2>&1 || { cat "$1.fsck"; return 1; }; }

check "player: SETTINGS.DAT rewritten in place (same first cluster)" same_first_cluster "$player"
check "player: SETTINGS.DAT shows SHR" hidden_system_read_only "$player"
check "player: exactly the changed byte differs" one_byte_inverted "$player"
check "player: no other file on the drive" only_files "$player" "::/SETTINGS.DAT "
check "full: SETTINGS.DAT rewritten in place (same first cluster)" same_first_cluster "$full"
check "full: SETTINGS.DAT shows SHR" hidden_system_read_only "$full"
check "full: exactly the changed byte differs" one_byte_inverted "$full"
check "full: still no free byte" test "$(free_bytes "$full")" = 0
check "read-only mount: the image is unchanged to the byte" cmp -s "$locked" "$work/locked.before"
for image in "$player" "$full" "$scratch"; do
  check "$(basename "$image" .img): fsck.fat finds the file system clean" clean_file_system "$image"
done

echo "== FAT run: build ${built}s after start, machine $((ran - built))s, total $((SECONDS - started))s"
passed=$((total - failed))
echo "$((total > 0 ? passed * 100 / total : 0))% tests passed, $failed tests failed out of $total"
[ "$failed" -eq 0 ] && [ "$total" -gt 0 ]
