#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop session for the tests that need one: a virtual X display (Xvfb)
and a private D-Bus session bus with AT-SPI's accessibility bus on it, kept
in a state folder so that separate commands (CTest's set-up, the tests,
CTest's clean-up) share them.

    session.py xvfb start STATE [--screen 1024x768x24]   prints the display, ":N"
    session.py xvfb stop STATE
    session.py dbus start STATE                          session bus and accessibility bus
    session.py dbus stop STATE
    session.py run STATE -- COMMAND...                   COMMAND with DISPLAY and the bus set

The daemons start in sessions of their own with their output in STATE's
logs, so that they hold no pipe of the command that started them: CTest
waits for a test's output to close before it counts the test as finished.
"""
import argparse
import os
import select
import signal
import subprocess
import sys
import time


def state_file(state, name):
    return os.path.join(state, name)


def read_state(state, name):
    try:
        with open(state_file(state, name), encoding="utf-8") as f:
            return f.read().strip()
    except FileNotFoundError:
        return None


def write_state(state, name, value):
    with open(state_file(state, name), "w", encoding="utf-8") as f:
        f.write(f"{value}\n")


def read_line(fd, timeout, what):
    """One line written to the pipe `fd` within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise SystemExit(f"session: {what} did not answer within {timeout:g} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise SystemExit(f"session: {what} ended without answering")
        data += chunk
    return data.split(b"\n", 1)[0].decode()


def spawn(command, state, log, pass_fds=(), env=None):
    with open(state_file(state, log), "ab") as out:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                pass_fds=pass_fds, start_new_session=True, env=env)


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie of ours counts as gone.
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def runs(pid, program):
    """Whether process `pid` is still `program`, not another that took its id."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return program.encode() in f.read().split(b"\0", 1)[0]
    except (FileNotFoundError, ProcessLookupError):
        return False


def stop(state, name, program, group=False):
    """Ends `program`, whose id STATE/name holds (its whole process group
    when `group`), waiting up to 5 s before it is killed."""
    text = read_state(state, name)
    if not text:
        return
    pid = int(text)
    if not runs(pid, program):
        os.unlink(state_file(state, name))
        return
    send = (lambda s: os.killpg(pid, s)) if group else (lambda s: os.kill(pid, s))
    try:
        send(signal.SIGTERM)
        deadline = time.monotonic() + 5
        while alive(pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        if alive(pid):
            send(signal.SIGKILL)
    except ProcessLookupError:
        pass
    os.unlink(state_file(state, name))


def xvfb_start(state, screen):
    os.makedirs(state, exist_ok=True)
    xvfb_stop(state)
    # Xvfb picks a free display itself and writes its number once it is ready.
    reader, writer = os.pipe()
    try:
        server = spawn(["Xvfb", "-displayfd", str(writer), "-screen", "0", screen, "-nolisten", "tcp"],
                       state, "xvfb.log", pass_fds=(writer,))
        os.close(writer)
        writer = -1
        write_state(state, "xvfb.pid", server.pid)
        display = ":" + read_line(reader, 20, "Xvfb")
    finally:
        os.close(reader)
        if writer >= 0:
            os.close(writer)
    write_state(state, "display", display)
    print(display)


def xvfb_stop(state):
    stop(state, "xvfb.pid", "Xvfb")
    if os.path.exists(state_file(state, "display")):
        os.unlink(state_file(state, "display"))


def dbus_start(state):
    os.makedirs(state, exist_ok=True)
    dbus_stop(state)
    address_reader, address_writer = os.pipe()
    pid_reader, pid_writer = os.pipe()
    try:
        daemon = spawn(["dbus-daemon", "--session", "--fork", "--nopidfile",
                        f"--print-address={address_writer}", f"--print-pid={pid_writer}"],
                       state, "dbus.log", pass_fds=(address_writer, pid_writer))
        os.close(address_writer)
        os.close(pid_writer)
        address_writer = pid_writer = -1
        address = read_line(address_reader, 20, "dbus-daemon")
        pid = read_line(pid_reader, 20, "dbus-daemon")
        daemon.wait(20)  # the forking parent; the bus itself lives on
    finally:
        for fd in (address_reader, pid_reader, address_writer, pid_writer):
            if fd >= 0:
                os.close(fd)
    write_state(state, "dbus.pid", pid)
    write_state(state, "dbus-address", address)

    env = session_environment(state)
    # The accessibility bus's socket in a runtime folder of this session's:
    # without one the launcher puts it at ~/.cache/at-spi/bus, where every
    # other session of the same user (checks running side by side) puts its
    # own, and one that ends removes the others'.
    runtime = state_file(state, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    launcher = spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], state, "at-spi.log",
                     env=dict(env, XDG_RUNTIME_DIR=runtime))
    write_state(state, "at-spi.pid", launcher.pid)
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    deadline = time.monotonic() + 20
    while subprocess.run(ask, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        if time.monotonic() > deadline or launcher.poll() is not None:
            raise SystemExit(f"session: no accessibility bus (see {state_file(state, 'at-spi.log')})")
        time.sleep(0.1)
    print(address)


def dbus_stop(state):
    # The launcher's group holds the accessibility bus it started.
    stop(state, "at-spi.pid", "at-spi-bus-launcher", group=True)
    stop(state, "dbus.pid", "dbus-daemon")
    if os.path.exists(state_file(state, "dbus-address")):
        os.unlink(state_file(state, "dbus-address"))


def session_environment(state):
    env = dict(os.environ)
    display = read_state(state, "display")
    if display:
        env["DISPLAY"] = display
    address = read_state(state, "dbus-address")
    if address:
        env["DBUS_SESSION_BUS_ADDRESS"] = address
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="what", required=True)
    xvfb = commands.add_parser("xvfb")
    xvfb.add_argument("action", choices=["start", "stop"])
    xvfb.add_argument("state")
    xvfb.add_argument("--screen", default="1024x768x24")
    dbus = commands.add_parser("dbus")
    dbus.add_argument("action", choices=["start", "stop"])
    dbus.add_argument("state")
    run = commands.add_parser("run")
    run.add_argument("state")
    run.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    if options.what == "xvfb":
        xvfb_start(options.state, options.screen) if options.action == "start" else xvfb_stop(options.state)
    elif options.what == "dbus":
        dbus_start(options.state) if options.action == "start" else dbus_stop(options.state)
    else:
        command = options.command[1:] if options.command[:1] == ["--"] else options.command
        if not command:
            parser.error("run needs a command")
        os.execvpe(command[0], command, session_environment(options.state))


if __name__ == "__main__":
    sys.exit(main())
