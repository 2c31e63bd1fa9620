#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The editor's file handling on real FAT drives: Debian's own kernel boots
under qemu (software emulation, no KVM needed) from an initramfs of busybox
and our statically linked test programs, mounts disk images made with
mkfs.vfat through the kernel's vfat driver under /media, runs the suites, and
powers off. The images are then checked from outside with mtools and
fsck.fat: first cluster, attributes, every byte.

Drives in the machine (the images are prepared here with mtools):
  /media/anne/ORVEX   FAT32, SETTINGS.DAT hidden+system+read-only, mounted as a desktop does
  /media/anne/FULL    FAT16, not one free cluster left, SETTINGS.DAT without attributes (as a copy leaves it)
  /media/anne/LOCKED  FAT12, as ORVEX, mounted read-only
  /media/scratch      FAT32, empty, mounted as ORVEX; the temporary folder of the platform and core suites (run as root)

Each step is a command of its own, so that CTest runs them as a fixture and
its tests:
  fat_machine.py kernel                      fetch and unpack the kernel and the modules the guest loads
  fat_machine.py run --programs DIR --work DIR [--timeout 180]
  fat_machine.py suite --work DIR NAME       one suite's result in the machine
  fat_machine.py check --work DIR NAME       one check of the images from outside
The kernel is kept in ${XDG_CACHE_HOME:-~/.cache}/orvex-settings (--cache).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

# The modules the guest loads, dependencies first; those the kernel has built
# in are left out. virtio_pci carries virtio_blk's disks.
WANTED_MODULES = ["virtio_pci", "virtio_blk", "fat", "vfat", "nls_cp437", "nls_ascii"]
SUITES = ["orvex_fat_tests", "orvex_platform_tests", "orvex_core_tests"]
# The byte every writing test changes, inverted (FatDriveTest.cpp).
CHANGED_OFFSET = 100
SETTINGS_SIZE = 621

ENV = dict(os.environ, MTOOLS_SKIP_CHECK="1", LC_ALL="C")


def run(*command, **kwargs):
    return subprocess.run(command, check=True, env=ENV, **kwargs)


def output(*command):
    return subprocess.run(command, check=True, env=ENV, capture_output=True, text=True).stdout


# --- The kernel ---------------------------------------------------------------


def kernel_package():
    """The versioned kernel package linux-image-amd64 depends on, or the newest known."""
    depends = subprocess.run(["apt-cache", "depends", "linux-image-amd64"], capture_output=True, text=True).stdout
    found = re.findall(r"^\s*Depends: (linux-image-6\.1\.0-\d+-amd64)$", depends, re.M)
    if found:
        return found[0]
    search = subprocess.run(["apt-cache", "search", "--names-only", r"^linux-image-6\.1\.0-[0-9]+-amd64$"],
                            capture_output=True, text=True).stdout
    names = [line.split()[0] for line in search.splitlines() if line.strip()]
    names.sort(key=lambda name: int(name.split("-")[3]))
    return names[-1] if names else None


def module_name(path):
    return os.path.basename(path)[: -len(".ko")].replace("-", "_")


def resolve_modules(wanted, available, builtin, depends_of):
    """The modules to load, each after those it depends on. `available` maps
    a module's name to its path in the package, `builtin` holds the names the
    kernel has built in, `depends_of(path)` lists a module's dependencies."""
    order, seen = [], set()

    def add(name):
        name = name.replace("-", "_")
        if name in seen:
            return
        seen.add(name)
        if name not in available:
            if name in builtin:
                return
            raise SystemExit(f"module {name} is neither in the package nor built in")
        for dependency in depends_of(available[name]):
            add(dependency)
        order.append(name)

    for name in wanted:
        add(name)
    return order


def unpack_kernel(deb, into):
    """vmlinuz and the wanted modules of `deb` into `into`, with load-order
    listing the modules to load, in order."""
    data = into + ".tar"
    with open(data, "wb") as out:
        run("dpkg-deb", "--fsys-tarfile", deb, stdout=out)
    with tarfile.open(data) as archive:
        names = archive.getnames()
        releases = [m.group(1) for m in map(re.compile(r"^\./lib/modules/([^/]+)/modules\.builtin$").match, names) if m]
        if not releases:
            raise SystemExit(f"no modules.builtin in {deb}")
        release = releases[0]
        prefix = f"./lib/modules/{release}/"
        builtin = {module_name(line.strip()) for line in
                   archive.extractfile(prefix + "modules.builtin").read().decode().splitlines() if line.strip()}
        available = {module_name(n): n for n in names if n.startswith(prefix + "kernel/") and n.endswith(".ko")}
        contents = {}

        def depends_of(path):
            contents[path] = archive.extractfile(path).read()
            found = re.search(rb"depends=([a-z0-9_,-]*)", contents[path])
            return [d for d in found.group(1).decode().split(",") if d] if found else []

        order = resolve_modules(WANTED_MODULES, available, builtin, depends_of)
        os.makedirs(os.path.join(into, "modules"))
        for name in order:
            with open(os.path.join(into, "modules", name + ".ko"), "wb") as out:
                out.write(contents[available[name]])
        with open(os.path.join(into, "vmlinuz"), "wb") as out:
            out.write(archive.extractfile(f"./boot/vmlinuz-{release}").read())
    os.unlink(data)
    with open(os.path.join(into, "load-order"), "w") as out:
        out.write("".join(name + "\n" for name in order))
    with open(os.path.join(into, "release"), "w") as out:
        out.write(release + "\n")


def kernel(cache):
    """The folder holding the unpacked kernel, fetched into `cache` unless it is there."""
    package = kernel_package()
    if not package:
        run("apt-get", "update", "-qq")
        package = kernel_package()
    if not package:
        raise SystemExit("no linux-image-6.1.0-*-amd64 package known to apt")
    show = output("apt-cache", "show", "--no-all-versions", package)
    version = re.search(r"^Version: (.*)$", show, re.M).group(1)
    folder = os.path.join(cache, f"{package}-{version}")
    if not os.path.isfile(os.path.join(folder, "load-order")):
        print(f"fetching {package} {version} into {cache}")
        os.makedirs(cache, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=cache, prefix="download.") as download:
            # The cache belongs to us, not to apt's sandbox user.
            sandbox = ["-o", "APT::Sandbox::User=root"] if os.getuid() == 0 else []
            run("apt-get", *sandbox, "download", "-q", f"{package}={version}", cwd=download)
            deb = next(os.path.join(download, f) for f in os.listdir(download) if f.endswith(".deb"))
            unpacked = os.path.join(download, "unpacked")
            unpack_kernel(deb, unpacked)
            # Another run may have unpacked the same kernel meanwhile: either copy will do.
            if not os.path.isfile(os.path.join(folder, "load-order")):
                shutil.rmtree(folder, ignore_errors=True)
                os.rename(unpacked, folder)
        # Older kernels of ours are of no further use.
        for name in os.listdir(cache):
            if name.startswith("linux-image-") and os.path.join(cache, name) != folder:
                shutil.rmtree(os.path.join(cache, name), ignore_errors=True)
    with open(os.path.join(folder, "load-order")) as f:
        modules = f.read().split()
    with open(os.path.join(folder, "release")) as f:
        release = f.read().strip()
    print(f"kernel {release} ({package} {version}), modules: {' '.join(modules)}")
    return folder


# --- The machine --------------------------------------------------------------

INIT = r"""#!/bin/sh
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
  # udev's names of the drives by label (the player's and the full drive's only).
  mkdir -p /dev/disk/by-label
  ln -s ../../vda /dev/disk/by-label/ORVEX
  ln -s ../../vdb /dev/disk/by-label/FULL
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
"""


def initramfs(kernel_folder, programs, work):
    root = os.path.join(work, "root")
    for folder in ["bin", "dev", "proc", "sys", "media", "tmp", "modules", "etc"]:
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    shutil.copy("/bin/busybox", os.path.join(root, "bin", "busybox"))
    os.symlink("busybox", os.path.join(root, "bin", "sh"))
    # The drive helper beside the suites, as the build puts it beside them.
    for suite in SUITES + ["orvex-drive"]:
        run("strip", "-o", os.path.join(root, "bin", suite), os.path.join(programs, suite))
    for name in os.listdir(os.path.join(kernel_folder, "modules")):
        shutil.copy(os.path.join(kernel_folder, "modules", name), os.path.join(root, "modules"))
    shutil.copy(os.path.join(kernel_folder, "load-order"), os.path.join(root, "modules"))
    with open(os.path.join(root, "init"), "w") as f:
        f.write(INIT)
    os.chmod(os.path.join(root, "init"), 0o755)
    with open(os.path.join(root, "etc", "passwd"), "w") as f:
        f.write("root:x:0:0:root:/:/bin/sh\nanne:x:1000:1000:anne:/media/anne:/bin/sh\n")
    with open(os.path.join(root, "etc", "group"), "w") as f:
        f.write("root:x:0:\nanne:x:1000:\n")
    listing = subprocess.run(["find", "."], cwd=root, check=True, capture_output=True).stdout
    with open(os.path.join(work, "initrd"), "wb") as out:
        subprocess.run(["cpio", "-o", "-H", "newc", "-R", "0:0", "--quiet"], cwd=root, input=listing,
                       stdout=out, check=True)


def free_bytes(image):
    listing = output("mdir", "-i", image, "-a", "::")
    return int(re.sub(r"\D", "", re.search(r"(.*) bytes free", listing).group(1)))


def first_cluster(image):
    found = re.search(r"<(\d+)[->]", output("mshowfat", "-i", image, "::SETTINGS.DAT"))
    return found.group(1) if found else ""


def make_drive(image, label, fat_size, kilobytes, attributes, *mkfs_options):
    """A drive holding a 621-byte SETTINGS.DAT of random bytes, stored as
    mtools stores an 8.3 name, with the given attributes (+h +s +r, as the
    editor leaves it). The original bytes stay beside the image."""
    run("mkfs.vfat", "-C", "-F", str(fat_size), "-n", label, *mkfs_options, image, str(kilobytes),
        stdout=subprocess.DEVNULL)
    with open(image + ".settings", "wb") as f:
        f.write(os.urandom(SETTINGS_SIZE))
    run("mcopy", "-i", image, image + ".settings", "::SETTINGS.DAT")
    if attributes:
        run("mattrib", "-i", image, *attributes, "::SETTINGS.DAT")


def images(work):
    return {name: os.path.join(work, name + ".img") for name in ["player", "full", "locked", "scratch"]}


def machine(cache, programs, work, time_limit):
    folder = kernel(cache)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    initramfs(folder, programs, work)

    drives = images(work)
    # Each with a serial of its own (FatDriveTest.cpp expects them).
    make_drive(drives["player"], "ORVEX", 32, 65536, ["+h", "+s", "+r"], "-s", "1", "-i", "1234ABCD")
    make_drive(drives["full"], "FULL", 16, 8192, [], "-s", "1", "-i", "5678EF01")
    filler = os.path.join(work, "filler")
    with open(filler, "wb") as f:
        f.truncate(free_bytes(drives["full"]))
    run("mcopy", "-i", drives["full"], filler, "::FILLER.BIN")
    os.unlink(filler)
    make_drive(drives["locked"], "LOCKED", 12, 2048, ["+h", "+s", "+r"], "-i", "9ABC0123")
    run("mkfs.vfat", "-C", "-F", "32", "-s", "1", "-n", "SCRATCH", drives["scratch"], "65536",
        stdout=subprocess.DEVNULL)
    for name in ["player", "full", "locked"]:
        with open(drives[name] + ".cluster", "w") as f:
            f.write(first_cluster(drives[name]))
    shutil.copy(drives["locked"], os.path.join(work, "locked.before"))

    command = ["timeout", "--kill-after=10", str(time_limit), "qemu-system-x86_64", "-nodefaults",
               "-no-user-config", "-machine", "pc,accel=tcg", "-m", "512", "-smp", "1", "-display", "none",
               "-no-reboot", "-monitor", "none", "-kernel", os.path.join(folder, "vmlinuz"),
               "-initrd", os.path.join(work, "initrd"), "-append", "console=ttyS0 panic=-1 quiet",
               "-serial", f"file:{work}/console.log", "-serial", f"file:{work}/results.log"]
    for name in ["player", "full", "locked", "scratch"]:
        command += ["-drive", f"file={drives[name]},format=raw,if=virtio"]
    status = subprocess.run(command, stdin=subprocess.DEVNULL).returncode
    shutil.rmtree(os.path.join(work, "root"))
    with open(os.path.join(work, "results.log"), "rb") as f:
        results = f.read().decode(errors="replace").replace("\r", "")
    with open(os.path.join(work, "results.txt"), "w") as f:
        f.write(results)
    print(results, end="")
    if status != 0 or "=== done\n" not in results:
        with open(os.path.join(work, "console.log"), errors="replace") as f:
            console = f.read().splitlines()
        print(f"the machine did not finish (qemu exit {status}); its console:", *console[-40:], sep="\n")
        return 1
    return 0


# --- The results --------------------------------------------------------------


def suite(work, name):
    """Passes when the suite ran to its end in the machine with status 0."""
    try:
        with open(os.path.join(work, "results.txt")) as f:
            results = f.read()
    except FileNotFoundError:
        print("the machine did not run")
        return 1
    found = re.search(rf"^=== suite {name}\n(.*?)^=== exit {name} (\d+)$", results, re.M | re.S)
    if not found:
        print(f"{name} did not finish in the machine")
        return 1
    print(found.group(1), end="")
    if found.group(2) != "0":
        print(f"{name} ended with status {found.group(2)}")
        return 1
    if not re.search(r"^\[==========\] \d+ tests? from .* ran\.", found.group(1), re.M):
        print(f"{name} printed no summary")
        return 1
    return 0


def one_byte_inverted(image):
    """The only byte that differs is the one the tests change, inverted."""
    after = subprocess.run(["mtype", "-i", image, "::SETTINGS.DAT"], env=ENV, check=True,
                           capture_output=True).stdout
    with open(image + ".settings", "rb") as f:
        before = f.read()
    if len(after) != SETTINGS_SIZE:
        print(f"SETTINGS.DAT holds {len(after)} bytes")
        return False
    differing = [i for i in range(SETTINGS_SIZE) if before[i] != after[i]]
    if differing != [CHANGED_OFFSET] or before[CHANGED_OFFSET] ^ after[CHANGED_OFFSET] != 0xFF:
        print(f"bytes differing: {differing}")
        return False
    return True


def same_first_cluster(image):
    with open(image + ".cluster") as f:
        before = f.read()
    now = first_cluster(image)
    print(f"first cluster before {before or '?'}, after {now or '?'}")
    return bool(before) and now == before


def hidden_system_read_only(image):
    flags = output("mattrib", "-i", image, "::SETTINGS.DAT").split("::")[0]
    print(f"attributes: {flags.strip()}")
    return all(flag in flags for flag in "SHR")


def only_settings(image):
    files = output("mdir", "-i", image, "-a", "-b", "::").split()
    print(f"files: {files}")
    return files == ["::/SETTINGS.DAT"]


def clean_file_system(image):
    checked = subprocess.run(["fsck.fat", "-n", image], env=ENV, capture_output=True, text=True)
    print(checked.stdout + checked.stderr, end="")
    return checked.returncode == 0


def unchanged(work):
    with open(images(work)["locked"], "rb") as a, open(os.path.join(work, "locked.before"), "rb") as b:
        return a.read() == b.read()


def checks(work):
    drives = images(work)
    return {
        "player-in-place": lambda: same_first_cluster(drives["player"]),
        "player-attributes": lambda: hidden_system_read_only(drives["player"]),
        "player-one-byte": lambda: one_byte_inverted(drives["player"]),
        "player-no-other-file": lambda: only_settings(drives["player"]),
        "full-in-place": lambda: same_first_cluster(drives["full"]),
        "full-attributes": lambda: hidden_system_read_only(drives["full"]),
        "full-one-byte": lambda: one_byte_inverted(drives["full"]),
        "full-still-full": lambda: free_bytes(drives["full"]) == 0,
        "locked-unchanged": lambda: unchanged(work),
        "player-fsck": lambda: clean_file_system(drives["player"]),
        "full-fsck": lambda: clean_file_system(drives["full"]),
        "scratch-fsck": lambda: clean_file_system(drives["scratch"]),
    }


def check(work, name):
    if not os.path.isfile(os.path.join(work, "results.txt")):
        print("the machine did not run")
        return 1
    return 0 if checks(work)[name]() else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="what", required=True)
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.join(os.environ.get("HOME", "/tmp"), ".cache"),
                         "orvex-settings")
    commands.add_parser("kernel").add_argument("--cache", default=cache)
    machine_options = commands.add_parser("run")
    machine_options.add_argument("--cache", default=cache)
    machine_options.add_argument("--programs", required=True, help="folder of the static test programs")
    machine_options.add_argument("--work", required=True)
    machine_options.add_argument("--timeout", type=int, default=180, help="seconds the machine may run")
    for command in ["suite", "check"]:
        results = commands.add_parser(command)
        results.add_argument("--work", required=True)
        results.add_argument("name")
    options = parser.parse_args()

    if options.what == "kernel":
        kernel(options.cache)
        return 0
    if options.what == "run":
        return machine(options.cache, options.programs, options.work, options.timeout)
    if options.what == "suite":
        return suite(options.work, options.name)
    return check(options.work, options.name)


if __name__ == "__main__":
    sys.exit(main())
