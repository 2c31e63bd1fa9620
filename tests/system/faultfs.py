#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A FUSE file system of ours for the system checks: a drive holding one
settings.dat in its root, with a fault chosen when it is mounted.

    faultfs.py MOUNTPOINT FAULT [CONTENT_FILE]

FAULT is one of
    none        an ordinary drive
    hang        every call on the drive waits for ever, as a drive that
                stopped answering (the calls end when this server ends)
    hang-open   the drive lists its file and tells its size, but opening
                or reading it waits for ever
    hang-list   the drive tells of its root, but listing it waits for ever
    hang-write  the drive answers every call but a write to its file, which
                waits for ever
    slow-write  each write waits two seconds before it is taken
    slow-read   each read waits half a second before it answers
    slow-first-list
                the first listing of the root waits three seconds, every
                later call answers at once (a drive slow to wake up)
    lie-read    once written to, the drive shows other bytes than it holds
                (its first byte turned over), as a failing medium does

With FAULTFS_GIVE_UP=SECONDS in the environment, a call that waits for
ever gives up after that many seconds instead (EIO), so that a program
held by it ends in the end even where it cannot be killed.

It mounts with the type fuse.orvexfault (a plain "fuse" mount counts as a
network file system and is never a drive), prints "ready" once mounted and
serves until killed. What the drive holds is written back to CONTENT_FILE
whenever it changes, so a check can read it after the server has gone, and
each write's offset and bytes are added to CONTENT_FILE.writes.
"""
import errno
import os
import stat
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations

NAME = "/settings.dat"


class FaultFs(Operations):
    def __init__(self, fault, content_file):
        self.fault = fault
        self.content_file = content_file
        self.data = bytearray()
        if content_file:
            with open(content_file, "rb") as source:
                self.data = bytearray(source.read())
        self.mode = stat.S_IFREG | 0o644
        self.lock = threading.Lock()
        self.forever = threading.Event()
        self.written = False
        self.listed = False

    def _call(self, kind=None):
        if self.fault == "hang" or (kind is not None and self.fault == "hang-" + kind):
            give_up = os.environ.get("FAULTFS_GIVE_UP")
            self.forever.wait(float(give_up) if give_up else None)
            raise FuseOSError(errno.EIO)

    def _keep(self):
        if self.content_file:
            with open(self.content_file, "wb") as target:
                target.write(self.data)

    def getattr(self, path, fh=None):
        self._call()
        now = time.time()
        if path == "/":
            return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2, st_ctime=now, st_mtime=now,
                        st_atime=now)
        if path == NAME:
            return dict(st_mode=self.mode, st_nlink=1, st_size=len(self.data), st_ino=42,
                        st_ctime=now, st_mtime=now, st_atime=now)
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        self._call("list")
        if self.fault == "slow-first-list" and not self.listed:
            self.listed = True
            time.sleep(3)
        return [".", "..", NAME[1:]]

    def open(self, path, flags):
        self._call("open")
        if path != NAME:
            raise FuseOSError(errno.ENOENT)
        return 0

    def read(self, path, size, offset, fh):
        self._call("open")
        if self.fault == "slow-read":
            time.sleep(0.5)
        with self.lock:
            shown = bytearray(self.data[offset:offset + size])
            if self.fault == "lie-read" and self.written and offset == 0 and shown:
                shown[0] ^= 0xFF
            return bytes(shown)

    def write(self, path, data, offset, fh):
        self._call("write")
        if self.fault == "slow-write":
            time.sleep(2)
        with self.lock:
            end = offset + len(data)
            if len(self.data) < end:
                self.data.extend(b"\0" * (end - len(self.data)))
            self.data[offset:end] = data
            self.written = True
            self._keep()
            if self.content_file:
                with open(self.content_file + ".writes", "ab") as log:
                    log.write(b"%d %d\n" % (offset, len(data)) + data + b"\n")
        return len(data)

    def truncate(self, path, length, fh=None):
        self._call()
        with self.lock:
            del self.data[length:]
            self._keep()

    def chmod(self, path, mode):
        self._call()
        self.mode = (self.mode & ~0o7777) | (mode & 0o7777)

    def fsync(self, path, datasync, fh):
        self._call()

    def flush(self, path, fh):
        self._call()

    def statfs(self, path):
        self._call()
        return dict(f_bsize=512, f_blocks=4096, f_bavail=2048, f_bfree=2048)


class Ready(threading.Thread):
    """Says "ready" once the mount shows in the mount table."""

    def __init__(self, mountpoint):
        super().__init__(daemon=True)
        self.mountpoint = mountpoint

    def run(self):
        for _ in range(500):
            with open("/proc/self/mounts") as table:
                if any(line.split()[1] == self.mountpoint for line in table):
                    print("ready", flush=True)
                    return
            time.sleep(0.01)


def main():
    mountpoint, fault = sys.argv[1], sys.argv[2]
    content_file = sys.argv[3] if len(sys.argv) > 3 else None
    Ready(mountpoint).start()
    FUSE(FaultFs(fault, content_file), mountpoint, foreground=True, nothreads=False,
         subtype="orvexfault", fsname="orvexfault", default_permissions=False)


if __name__ == "__main__":
    main()
