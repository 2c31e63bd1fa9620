#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The FAT machine loads each kernel module after the ones it depends on,
once, and leaves out those the kernel has built in."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fat_machine import resolve_modules  # noqa: E402

# A module's path in the package and what its modinfo says it depends on.
PACKAGE = {
    "virtio_pci": ("kernel/drivers/virtio/virtio_pci.ko", ["virtio_pci_modern_dev", "virtio", "virtio_ring"]),
    "virtio_pci_modern_dev": ("kernel/drivers/virtio/virtio_pci_modern_dev.ko", []),
    "virtio_ring": ("kernel/drivers/virtio/virtio_ring.ko", []),
    "virtio": ("kernel/drivers/virtio/virtio.ko", ["virtio_ring"]),
    "virtio_blk": ("kernel/drivers/block/virtio_blk.ko", ["virtio", "virtio_ring"]),
    "vfat": ("kernel/fs/fat/vfat.ko", ["fat"]),
    "fat": ("kernel/fs/fat/fat.ko", []),
    "nls_cp437": ("kernel/fs/nls/nls_cp437.ko", []),
}


def resolve(wanted, builtin=()):
    available = {name: path for name, (path, _) in PACKAGE.items()}
    depends = {path: dependencies for path, dependencies in PACKAGE.values()}
    return resolve_modules(wanted, available, set(builtin), depends.__getitem__)


class ModuleOrder(unittest.TestCase):
    def test_each_module_comes_after_what_it_depends_on_and_only_once(self):
        order = resolve(["virtio_pci", "virtio_blk", "fat", "vfat", "nls_cp437"])
        self.assertEqual(sorted(order), sorted(set(order)))
        for name in order:
            for dependency in PACKAGE[name][1]:
                self.assertLess(order.index(dependency), order.index(name), name)
        self.assertEqual(set(order), set(PACKAGE))

    def test_built_in_modules_are_left_out(self):
        available = {"vfat": "kernel/fs/fat/vfat.ko"}
        order = resolve_modules(["vfat", "nls_ascii"], available, {"fat", "nls_ascii"},
                                {"kernel/fs/fat/vfat.ko": ["fat"]}.__getitem__)
        self.assertEqual(order, ["vfat"])

    def test_names_with_dashes_are_the_same_modules(self):
        self.assertEqual(resolve(["nls-cp437"]), ["nls_cp437"])

    def test_a_module_neither_packaged_nor_built_in_stops_the_run(self):
        with self.assertRaises(SystemExit) as stopped:
            resolve(["vfat", "exfat"])
        self.assertIn("exfat", str(stopped.exception))


if __name__ == "__main__":
    unittest.main()
