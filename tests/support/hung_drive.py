#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drive that never answers: a FUSE file system (type fuse.orvexfault)
whose root can be looked at but whose every listing and lookup waits for
ever, as a failing USB stick's does. Runs in the foreground until killed.

usage: hung_drive.py MOUNTPOINT
"""

import errno
import stat
import sys
import threading
import time

import fusepy


class HungDrive(fusepy.Operations):
    def __init__(self):
        self.never = threading.Event()

    def getattr(self, path, fh=None):
        if path == "/":
            now = time.time()
            return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2,
                    "st_atime": now, "st_mtime": now, "st_ctime": now}
        self.never.wait()
        raise fusepy.FuseOSError(errno.EIO)

    def readdir(self, path, fh):
        self.never.wait()
        raise fusepy.FuseOSError(errno.EIO)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    fusepy.FUSE(HungDrive(), sys.argv[1], foreground=True, nothreads=False,
                fsname="orvexfault", subtype="orvexfault")
