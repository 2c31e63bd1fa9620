#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Edits not written to the player are kept, however the editor ends.

    unwritten_edits_check.py EDITOR DEMO_DEVICE ORVEXCTL

- For each way of ending (Fin, closing the window, SIGTERM, SIGKILL a
  second and a half after the last edit): two edits in a row, the second
  within the second that follows the first, then the end. The user's data
  folder then holds the second edit for that player; the player's file is
  untouched. Started again, the editor leaves what was kept as it is.
- A burst of edits keeps at most one file a second (counted with inotify),
  and the last edit of the burst is kept.
- "Ecrire orvex" writes the edits and what was kept goes.
"""
import ctypes
import glob
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import systemcheck as sc  # noqa: E402

LIMIT = 30
# In pixels from the window's top left corner: the middle of "Fin", of
# "Ecrire orvex", and two options of the A<>B-Rec frame.
END = (409, 36)
WRITE_PLAYER = (132, 36)
SKIP_TEN_TITLES = (56, 340)
FORWARD_SIX_SECONDS = (56, 372)
IN_MOVED_TO = 0x80


def close_window(display, window):
    """WM_DELETE_WINDOW, as a window manager's close button sends it."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.name.encode())
    protocols = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    delete = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    # XClientMessageEvent: type, serial, send_event, display, window,
    # message_type, format, then five longs.
    event = struct.pack("@iLiPLLi4x5l", 33, 0, 1, connection, int(window), protocols, 32,
                        delete, 0, 0, 0, 0)
    event += b"\0" * (192 - len(event))  # sizeof(XEvent)
    buffer = ctypes.create_string_buffer(event, len(event))
    x11.XSendEvent(connection, int(window), 0, 0, buffer)
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


class FolderWatch:
    """Files renamed into a folder (an atomic write's last step), by inotify."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK)
        self.libc.inotify_add_watch(self.fd, folder.encode(), IN_MOVED_TO)

    def renamed(self):
        names = []
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return names
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            name = data[at + 16:at + 16 + length].rstrip(b"\0").decode()
            if mask & IN_MOVED_TO and not name.startswith("."):
                names.append(name)
            at += 16 + length
        return names

    def close(self):
        os.close(self.fd)


def kept_files(home):
    return glob.glob(os.path.join(home, "data", "orvex-settings", "unwritten", "*.dat"))


def kept_value(orvexctl, path, key):
    """The value of `key` in the kept edits, as orvexctl reads a settings file."""
    with open(path, "rb") as f:
        data = f.read()
    with tempfile.NamedTemporaryFile(suffix=".dat") as image:
        image.write(data[:621])
        image.flush()
        got = subprocess.run([orvexctl, "get", key, "--file", image.name],
                             capture_output=True, text=True)
    return got.stdout.strip(), data[621:]


def player_value(orvexctl, player, key):
    return subprocess.run([orvexctl, "get", key, "--file", os.path.join(player, "settings.dat")],
                          capture_output=True, text=True).stdout.strip()


def main():
    sc.in_private_namespace()
    editor, demo_device, orvexctl = sys.argv[1], sys.argv[2], sys.argv[3]
    checks = sc.Checks()
    display = sc.Display()
    home = tempfile.mkdtemp(prefix="orvex-check-home-")
    player = os.path.join(home, "player")
    try:
        sc.make_player(player, demo_device)
        before = open(os.path.join(player, "settings.dat"), "rb").read()
        first = player_value(orvexctl, player, "ab_rec_key")

        for way in ("Fin", "close", "SIGTERM", "SIGKILL"):
            for path in kept_files(home):
                os.remove(path)
            run = sc.Editor(editor, display, ["--device", player], home=home)
            window = run.wait_for_window(LIMIT)
            if not checks.expect(window is not None, f"{way}: the window shows"):
                run.stop()
                continue
            time.sleep(0.5)
            run.click(window, *SKIP_TEN_TITLES)
            run.click(window, *FORWARD_SIX_SECONDS)  # within the second after
            if way == "Fin":
                time.sleep(0.1)
                run.click(window, *END)
            elif way == "close":
                time.sleep(0.1)
                close_window(display, window)
            elif way == "SIGTERM":
                time.sleep(0.1)
                run.process.send_signal(signal.SIGTERM)
            else:
                time.sleep(1.5)
                run.process.send_signal(signal.SIGKILL)
            status = run.wait(LIMIT)
            run.stop()
            checks.expect(status is not None, f"{way}: the editor ended ({status})")
            files = kept_files(home)
            if not checks.expect(len(files) == 1, f"{way}: one file of unwritten edits ({files})"):
                continue
            value, moment = kept_value(orvexctl, files[0], "ab_rec_key")
            checks.expect(value != first and value == "avance 6 secondes",
                          f"{way}: the last edit is kept ({value}, the player holds {first})")
            checks.expect(moment.endswith(b" UTC\n"), f"{way}: with its moment ({moment!r})")
            checks.expect(open(os.path.join(player, "settings.dat"), "rb").read() == before,
                          f"{way}: the player's file is untouched")

        # Started again, nothing edited: what was kept stays.
        kept_before = open(kept_files(home)[0], "rb").read()
        run = sc.Editor(editor, display, ["--device", player], home=home)
        window = run.wait_for_window(LIMIT)
        checks.expect(window is not None, "started again: the window shows")
        if window:
            time.sleep(0.5)
            run.click(window, *END)
        run.wait(LIMIT)
        run.stop()
        files = kept_files(home)
        checks.expect(len(files) == 1 and open(files[0], "rb").read() == kept_before,
                      "started again and ended with no edit: what was kept stays")

        # A burst: two options clicked over and over for three seconds.
        run = sc.Editor(editor, display, ["--device", player], home=home)
        window = run.wait_for_window(LIMIT)
        if checks.expect(window is not None, "burst: the window shows"):
            time.sleep(0.5)
            watch = FolderWatch(os.path.dirname(files[0]))
            began = time.monotonic()
            clicks = 0
            while time.monotonic() - began < 3:
                run.click(window, *(SKIP_TEN_TITLES if clicks % 2 == 0 else FORWARD_SIX_SECONDS))
                clicks += 1
                time.sleep(0.05)
            run.click(window, *SKIP_TEN_TITLES)
            time.sleep(1.5)  # the last one is kept a second after the one before
            spent = time.monotonic() - began
            renamed = watch.renamed()
            watch.close()
            # (An edit that puts back what was kept last keeps nothing new.)
            checks.expect(1 <= len(renamed) <= int(spent) + 2,
                          f"burst: {clicks} edits in {spent:.1f} s kept {len(renamed)} times")
            value, _ = kept_value(orvexctl, kept_files(home)[0], "ab_rec_key")
            checks.expect(value == "Saut 10 titres", f"burst: the last edit is kept ({value})")

            # Written, they go.
            run.click(window, *WRITE_PLAYER)
            deadline = time.monotonic() + 5
            while kept_files(home) and time.monotonic() < deadline:
                time.sleep(0.05)
            checks.expect(not kept_files(home), "written: the unwritten edits are gone")
            checks.expect(player_value(orvexctl, player, "ab_rec_key") == value,
                          "written: the player holds them")
            run.click(window, *END)
            run.wait(LIMIT)
            run.stop()
            checks.expect(not kept_files(home), "ended after the write: nothing is kept")
    finally:
        display.stop()
        subprocess.call(["umount", "-l", player], stderr=subprocess.DEVNULL)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
