# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the system checks share: a private mount namespace, drives of our
own (tmpfs, FUSE fault servers), an X display and the real editor on it.

A check runs as the superuser inside `unshare -m`: whatever it mounts, even
over /media or /mnt, is seen by nobody else and vanishes with it. Where the
machine cannot do that, the check ends with SKIP (exit status 77).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
TITLE = "Paramètrage ORVEX firm. 3.296 (V2.0.)"


def skip(why):
    print("SKIP:", why)
    sys.exit(SKIP)


def in_private_namespace():
    """Runs this script again inside a private mount namespace, once."""
    if os.environ.get("ORVEX_PRIVATE_MOUNTS") == "1":
        return
    if os.geteuid() != 0:
        skip("needs the superuser for mounts")
    if shutil.which("unshare") is None:
        skip("no unshare")
    environment = dict(os.environ, ORVEX_PRIVATE_MOUNTS="1")
    status = subprocess.call(["unshare", "-m", "--propagation", "private", sys.executable]
                             + sys.argv, env=environment)
    sys.exit(status)


def mount_tmpfs(folder):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "orvexcheck", folder], check=True)


def make_player(folder, demo_device):
    """A player's root holding the sample settings.dat (made by our own codecs)."""
    mount_tmpfs(folder)
    subprocess.run([demo_device, folder], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(folder, "settings.dat")


class FaultDrive:
    """A FUSE drive of ours at `mountpoint`, failing as `fault` says."""

    def __init__(self, mountpoint, fault, content=None):
        try:
            import fusepy  # noqa: F401
        except ImportError:
            skip("no fusepy (Debian's python3-fusepy)")
        if not os.path.exists("/dev/fuse"):
            skip("no /dev/fuse")
        os.makedirs(mountpoint, exist_ok=True)
        self.mountpoint = mountpoint
        self.server = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "faultfs.py"), mountpoint, fault]
            + ([content] if content else []),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if self.server.stdout.readline().strip() != "ready":
            self.stop()
            skip("the FUSE server could not mount " + mountpoint)

    def stop(self):
        # A hung server ignores SIGTERM; once it is gone, the kernel ends
        # every call still waiting on it.
        if self.server.poll() is None:
            self.server.kill()
            self.server.wait()
        subprocess.call(["umount", "-l", self.mountpoint], stderr=subprocess.DEVNULL)


class Display:
    """A virtual X display of our own, from the tests' one session helper."""

    SESSION = os.path.join(HERE, os.pardir, "support", "session.py")

    def __init__(self):
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                skip("no " + tool)
        self.state = tempfile.mkdtemp(prefix="orvex-display.")
        started = subprocess.run(
            ["/usr/bin/python3", self.SESSION, "xvfb", "start", self.state],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if started.returncode != 0 or not started.stdout.strip():
            shutil.rmtree(self.state, ignore_errors=True)
            skip("Xvfb did not start")
        self.name = started.stdout.strip()

    def environment(self):
        return dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")

    def stop(self):
        subprocess.call(["/usr/bin/python3", self.SESSION, "xvfb", "stop", self.state],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.state, ignore_errors=True)


class AccessibilityBus:
    """A session bus with its accessibility bus, from the same session helper:
    a check finds the editor's controls there by role and name, as a screen
    reader does, rather than by where they are drawn."""

    def __init__(self):
        for tool in ("dbus-daemon", "/usr/libexec/at-spi-bus-launcher"):
            if shutil.which(tool) is None:
                skip("no " + tool)
        self.state = tempfile.mkdtemp(prefix="orvex-bus.")
        started = subprocess.run(
            ["/usr/bin/python3", Display.SESSION, "dbus", "start", self.state],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if started.returncode != 0 or not started.stdout.strip():
            shutil.rmtree(self.state, ignore_errors=True)
            skip("no accessibility bus")
        self.address = started.stdout.strip()

    def environment(self):
        """What a program needs to be seen on this bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def application(self, name, limit):
        """The running program `name` as the bus shows it, once it has a window; None after `limit` s."""
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        sys.path.insert(0, os.path.join(HERE, os.pardir, "accessibility"))
        import atspi_dump  # noqa: E402  (reads the bus address when first used)
        self.tree = atspi_dump
        return atspi_dump.find_application(name, limit)

    def control(self, app, role, name):
        """The first node of `app` with this role and name, or None."""
        return next((n for n in self.tree.walk(app) if n.role == role and n.name == name), None)

    def stop(self):
        subprocess.call(["/usr/bin/python3", Display.SESSION, "dbus", "stop", self.state],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.state, ignore_errors=True)


class Editor:
    """The real editor, started on a display; its output kept in files."""

    def __init__(self, program, display, arguments=(), home=None, bus=None):
        self.output = tempfile.TemporaryFile()
        self.errors = tempfile.TemporaryFile()
        environment = display.environment()
        if bus:
            environment.update(bus.environment())
        # A home of its own unless one is given: the editor keeps unwritten
        # edits and its one-window socket per user, and checks running side by
        # side with the same player folder must not meet there.
        if not home:
            home = tempfile.mkdtemp(prefix="orvex-check-home-")
        environment.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
        self.display = display
        self.started = time.monotonic()
        self.process = subprocess.Popen([program] + list(arguments), env=environment,
                                        stdout=self.output, stderr=self.errors)

    def wait_for_window(self, limit):
        """The window's X id once it is shown, or None after `limit` seconds."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline and self.process.poll() is None:
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                 "."],
                env=self.display.environment(), capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.02)
        return None

    def press(self, window, key):
        """A key pressed as a user would, in `window` (no window manager: focus set directly)."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", key],
                       env=self.display.environment(), stderr=subprocess.DEVNULL)

    def click(self, window, x, y):
        """A click at (x, y) in `window`'s own coordinates."""
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                       env=self.display.environment())

    def press_until_ended(self, window, key, limit):
        """Presses `key` every two seconds until the program ends (a window
        just shown may not have its focus yet); the exit status, or None."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            self.press(window, key)
            status = self.wait(2)
            if status is not None:
                return status
        return None

    def wait(self, limit):
        """The exit status, or None if still running after `limit` seconds."""
        try:
            return self.process.wait(limit)
        except subprocess.TimeoutExpired:
            return None

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read().decode("utf-8", "replace")

    def stop(self):
        # A process with a thread stuck in a hung drive does not end even on
        # SIGKILL until the drive's server goes: it is not waited for here.
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                pass


class Checks:
    """Failed expectations, said as they happen; the exit status at the end."""

    def __init__(self):
        self.failed = 0

    def expect(self, ok, what):
        print(("ok: " if ok else "FAILED: ") + what, flush=True)
        if not ok:
            self.failed += 1
        return ok

    def status(self):
        return 1 if self.failed else 0
