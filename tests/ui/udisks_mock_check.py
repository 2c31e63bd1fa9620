# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window's UDisks2 ejector against a mock daemon on a private bus.

Starts a private bus, names it the system bus (DBUS_SYSTEM_BUS_ADDRESS),
puts a UDisks2 of python3-dbusmock's AddObject/AddMethod there with three
drives, runs the ui suite's UdisksEjector test against it, and checks in
the mock's log which calls reached the daemon: each unmount by its block
device, a power-off only for the drive that can, nothing for a refusal.
The same test first runs with no daemon on the bus."""

import os
import subprocess
import sys
import tempfile
import time

try:
    import dbus
    import dbusmock  # noqa: F401
except ImportError:
    print("python3-dbusmock is not installed")
    sys.exit(77)

SERVICE = "org.freedesktop.UDisks2"
ROOT = "/org/freedesktop/UDisks2"
BLOCK = "org.freedesktop.UDisks2.Block"
FILESYSTEM = "org.freedesktop.UDisks2.Filesystem"
DRIVE = "org.freedesktop.UDisks2.Drive"
MOCK = "org.freedesktop.DBus.Mock"


def byte_string(text):
    return dbus.Array([dbus.Byte(b) for b in text.encode() + b"\0"], signature="y")


def recorded(calls, method):
    """Method code that notes which object was asked, in the file `calls`."""
    return (f"open({calls!r}, 'a').write(self.__dbus_object_path__ + ' {method}\\n')")


def add_disk(manager, bus, calls, name, mount_point, can_power_off, busy=False):
    drive = f"{ROOT}/drives/{name}"
    block = f"{ROOT}/block_devices/{name}"
    manager.AddObject(drive, DRIVE, {"CanPowerOff": dbus.Boolean(can_power_off)},
                      [("PowerOff", "a{sv}", "", recorded(calls, "PowerOff"))])
    unmount = recorded(calls, "Unmount") + ("; raise dbus.exceptions.DBusException('Error unmounting /dev/sdd1: target is busy', "
               "name='org.freedesktop.UDisks2.Error.DeviceBusy')" if busy else "")
    manager.AddObject(block, BLOCK, {"Device": byte_string(f"/dev/{name}1"),
                                     "Drive": dbus.ObjectPath(drive)}, [])
    proxy = bus.get_object(SERVICE, block)
    proxy.AddProperties(FILESYSTEM, {"MountPoints": dbus.Array([byte_string(mount_point)],
                                                               signature="ay")},
                        dbus_interface=MOCK)
    proxy.AddMethod(FILESYSTEM, "Unmount", "a{sv}", "", unmount, dbus_interface=MOCK)


def run_suite(suite, environment, mode):
    environment = dict(environment, ORVEX_UDISKS_MOCK=mode, QT_QPA_PLATFORM="offscreen")
    ran = subprocess.run([suite, "--gtest_filter=UdisksEjector.*"], env=environment,
                         capture_output=True, text=True, timeout=120)
    if ran.returncode != 0 or "[  PASSED  ] 1 test" not in ran.stdout:
        print(ran.stdout, ran.stderr)
        sys.exit(f"the ejector against the mock ({mode}) failed")


def main():
    suite = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="orvex-udisks-") as folder:
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                  stdout=subprocess.PIPE, text=True)
        try:
            address = daemon.stdout.readline().strip()
            environment = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=address)
            run_suite(suite, environment, "absent")

            log = os.path.join(folder, "calls.log")
            mock = subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--system", "-m",
                                     "-l", log, SERVICE, ROOT, "org.freedesktop.UDisks2.Manager"],
                                    env=environment)
            try:
                bus = dbus.bus.BusConnection(address)
                for _ in range(100):
                    if bus.name_has_owner(SERVICE):
                        break
                    time.sleep(0.05)
                manager = dbus.Interface(bus.get_object(SERVICE, ROOT), MOCK)
                calls = os.path.join(folder, "asked")
                add_disk(manager, bus, calls, "sdb", "/media/anne/ORVEX", True)
                add_disk(manager, bus, calls, "sdc", "/media/anne/NOPOWER", False)
                add_disk(manager, bus, calls, "sdd", "/media/anne/BUSY", True, busy=True)
                run_suite(suite, environment, "present")
            finally:
                mock.terminate()
                mock.wait()
            with open(log) as logged, open(calls) as noted:
                said = logged.read()
                asked = noted.read().splitlines()
        finally:
            daemon.terminate()
            daemon.wait()
    expected = [f"{ROOT}/block_devices/sdb Unmount", f"{ROOT}/drives/sdb PowerOff",
                f"{ROOT}/block_devices/sdc Unmount", f"{ROOT}/block_devices/sdd Unmount"]
    if asked != expected:
        sys.exit("asked of the daemon: " + repr(asked))
    if said.count('"auth.no_user_interaction": True') != 4:
        sys.exit("each call must say that no one is to be asked:\n" + said)
    print("UDisks2 mock: unmount by mount point, power-off where the drive can, none after a refusal")


if __name__ == "__main__":
    main()
