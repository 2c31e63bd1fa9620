#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl autostart on real mounts in a private mount namespace.

    autostart_check.py ORVEXCTL DEMO_DEVICE

The login entry made by `orvexctl autostart --apply` is a valid desktop
entry (desktop-file-validate) whose Exec names this orvexctl by its
absolute path; the watch it starts at once is ended as a logout would, and
the Exec line is run as a session manager runs it (its value unescaped,
then split as a shell does), after the original profile was deleted. Two
players plugged in then get the profile and are logged; a second watch
refuses; --off removes the entry and ends the watch.
"""
import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import systemcheck as sc  # noqa: E402

STAGE = "/tmp/orvex-autostart-stage"
LIMIT = 10.0


def wait_until(condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def exec_arguments(entry_text):
    """The Exec key's command as a session manager reads it."""
    for line in entry_text.splitlines():
        if line.startswith("Exec="):
            value = line[len("Exec="):]
            unescaped, i = "", 0
            while i < len(value):
                if value[i] == "\\" and i + 1 < len(value):
                    unescaped += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(
                        value[i + 1], value[i + 1])
                    i += 2
                else:
                    unescaped += value[i]
                    i += 1
            return [word.replace("%%", "%") for word in shlex.split(unescaped)]
    return None


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A child of ours that ended is a zombie until reaped.
    try:
        done, _ = os.waitpid(pid, os.WNOHANG)
        return done == 0
    except ChildProcessError:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(") ")[1][0] != "Z"


def main():
    sc.in_private_namespace()
    orvexctl, demo_device = os.path.abspath(sys.argv[1]), sys.argv[2]
    if shutil.which("desktop-file-validate") is None:
        sc.skip("no desktop-file-validate (Debian's desktop-file-utils)")
    checks = sc.Checks()
    sc.mount_tmpfs("/media")
    sc.mount_tmpfs(STAGE)
    home = tempfile.mkdtemp(prefix="orvex-autostart-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), LC_ALL="C.UTF-8")
    ctl = lambda *arguments: subprocess.run(  # noqa: E731
        [orvexctl] + list(arguments), env=env, capture_output=True, text=True)
    entry_path = os.path.join(home, "config", "autostart", "orvex-settings-watch.desktop")
    data = os.path.join(home, "data", "orvex-settings")

    # A profile whose contrast differs from the demo player's, in a folder
    # whose name needs quoting in Exec.
    staged = os.path.join(STAGE, "model")
    sc.make_player(staged, demo_device)
    originals = os.path.join(home, "mes profils $HOME 100%")
    os.makedirs(originals)
    profile = os.path.join(originals, "l'été.txt")
    subprocess.run([orvexctl, "--device", staged, "export", profile], env=env, check=True)
    with open(profile, encoding="utf-8") as source:
        text = source.read()
    checks.expect("contrast = 7" in text, "the demo player's contrast is 7")
    with open(profile, "w", encoding="utf-8") as out:
        out.write(text.replace("contrast = 7", "contrast = 9"))

    made = ctl("autostart", "--apply", profile, "--only", "general")
    checks.expect(made.returncode == 0, "autostart --apply succeeds: %s" % made.stderr)
    checks.expect(made.stdout.startswith("activée : %s (réglages : general)\n" % profile),
                  "it says what is on: %r" % made.stdout)
    with open(entry_path, encoding="utf-8") as source:
        entry = source.read()
    valid = subprocess.run(["desktop-file-validate", entry_path], capture_output=True, text=True)
    checks.expect(valid.returncode == 0 and valid.stdout.strip() == "",
                  "desktop-file-validate accepts it: %s" % valid.stdout)
    arguments = exec_arguments(entry)
    copy = os.path.join(data, "auto-apply-profile.txt")
    checks.expect(arguments == [orvexctl, "watch", "--apply", copy, "--only", "general"],
                  "Exec runs this orvexctl on the profile's copy: %s" % arguments)

    state = json.loads(ctl("autostart", "--json").stdout)
    first = (state.get("running") or {}).get("process")
    checks.expect(state["state"] == "on" and first is not None,
                  "the watch was started at once: %s" % state)
    # A logout ends it; the original profile is deleted before the next login.
    if first:
        os.kill(first, signal.SIGTERM)
        checks.expect(wait_until(lambda: not running(first)), "SIGTERM ends the watch")
    checks.expect(not os.path.exists(os.path.join(data, "watch.lock")), "its lock went with it")
    shutil.rmtree(originals)

    login = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, start_new_session=True)
    checks.expect(wait_until(lambda: os.path.exists(os.path.join(data, "watch.lock"))),
                  "the login's watch holds the lock")
    second = subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=LIMIT)
    checks.expect(second.returncode == 1 and "une application automatique tourne déjà (processus %d, depuis "
                  % login.pid in second.stderr and second.stderr.endswith(") : rien n'a été lancé\n"),
                  "a second watch refuses: %r" % second.stderr)

    for name in ("A", "B"):
        path = os.path.join(STAGE, name)
        sc.make_player(path, demo_device)
        os.makedirs("/media/" + name)
        subprocess.run(["mount", "--move", path, "/media/" + name], check=True)
    for name in ("A", "B"):
        got = lambda: ctl("--device", "/media/" + name, "get", "contrast").stdout  # noqa: E731
        checks.expect(wait_until(lambda: got() == "9\n"), "player %s gets the profile" % name)

    def logged():
        return [line for line in json.loads(ctl("autostart", "--json").stdout)["log"]
                if line.endswith(" : mis à jour")]
    checks.expect(wait_until(lambda: len(logged()) == 2), "both are logged: %s" % logged())
    checks.expect(sorted(line.split(" ")[1] for line in logged()) == ["/media/A", "/media/B"],
                  "each under its folder: %s" % logged())
    shown = ctl("autostart").stdout
    checks.expect("en cours (processus %d, depuis " % login.pid in shown
                  and shown.rstrip("\n").endswith("mis à jour"),
                  "autostart prints the running watch and the log's last lines: %r" % shown)

    off = ctl("autostart", "--off")
    checks.expect(off.returncode == 0 and off.stdout.startswith("désactivée\n"),
                  "--off succeeds: %r %r" % (off.stdout, off.stderr))
    checks.expect(not os.path.exists(entry_path), "--off removes the entry")
    try:
        status = login.wait(LIMIT)
    except subprocess.TimeoutExpired:
        login.kill()
        status = None
    checks.expect(status == 0, "--off ends the watch cleanly (status %s)" % status)
    checks.expect(not os.path.exists(copy), "and the copy goes with the entry")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
