#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvexctl watch on real mounts in a private mount namespace.

    watch_check.py ORVEXCTL DEMO_DEVICE [--figures]

Players (tmpfs drives below /media, their settings.dat made before the
mount is moved into place, as a USB drive comes with its files) come and go
one after another and ten at once, beside a FUSE drive that never answers;
another program changes a player's file; --apply puts a profile on players
of which one is already up to date, one write-protected and one holding a
file of another length; a player slow to answer its first look is looked at
again once it is no longer passed over; SIGTERM, SIGINT and SIGHUP end it;
output that cannot be written ends it with status 1. Every JSON line
is checked against the documented schema. With --figures it prints the
times from a mount to its event line and to the profile written.
"""
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
import systemcheck as sc  # noqa: E402

# Generous: a loaded machine must not fail the check, a hang or a lost
# event must.
EVENT_LIMIT = 8.0
STAGE = "/tmp/orvex-watch-stage"


class Watch:
    """orvexctl watch running, each line of its output kept with the moment it came."""

    def __init__(self, orvexctl, arguments, env):
        self.process = subprocess.Popen([orvexctl, "watch"] + arguments, env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []  # (monotonic time, text)
        self.errors = []
        self.lock = threading.Condition()
        threading.Thread(target=self._read, args=(self.process.stdout, self.lines),
                         daemon=True).start()
        threading.Thread(target=self._read, args=(self.process.stderr, self.errors),
                         daemon=True).start()

    def _read(self, stream, into):
        for raw in stream:
            with self.lock:
                into.append((time.monotonic(), raw.decode("utf-8").rstrip("\n")))
                self.lock.notify_all()

    def wait_for(self, wanted, limit=EVENT_LIMIT, count=1):
        """The first `count` lines (from the start) for which `wanted` holds, or None."""
        deadline = time.monotonic() + limit
        with self.lock:
            while True:
                found = [line for line in self.lines if wanted(line[1])]
                if len(found) >= count:
                    return found[:count]
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    return None
                self.lock.wait(min(left, 0.2))

    def text(self):
        with self.lock:
            return [line for _, line in self.lines]

    def end(self, signal_number, limit=10):
        self.process.send_signal(signal_number)
        try:
            status = self.process.wait(limit)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        time.sleep(0.1)  # the readers take the last lines
        return status


def stage_player(name, demo_device, content=None):
    """A tmpfs holding a player's file, ready to be moved to /media/NAME."""
    staged = os.path.join(STAGE, name)
    sc.mount_tmpfs(staged)
    if content is None:
        subprocess.run([demo_device, staged], check=True, stdout=subprocess.DEVNULL)
    else:
        with open(os.path.join(staged, "settings.dat"), "wb") as out:
            out.write(content)
    return staged


def settle():
    """Lets the scans that staging a drive (a mount of its own) set off end,
    and the one that follows a second after, so that a plug is timed alone."""
    time.sleep(1.3)


def plug(staged, name):
    """Moves a staged drive to /media/NAME; the moment it is there."""
    target = os.path.join("/media", name)
    os.makedirs(target, exist_ok=True)
    subprocess.run(["mount", "--move", staged, target], check=True)
    return time.monotonic()


def unplug(name):
    subprocess.run(["umount", os.path.join("/media", name)], check=True)


def byte_at(path, offset):
    with open(path, "rb") as source:
        return source.read()[offset]


def change_byte(path, offset, value):
    """Another program writing the player's file in place."""
    with open(path, "r+b") as target:
        target.seek(offset)
        target.write(bytes([value]))


CONTRAST = 615  # the byte of the contrast setting: tens of the level


def events_check(checks, orvexctl, demo_device, env, figures):
    """The text lines: present, plugged, unplugged, changed; a hung drive beside them."""
    plug(stage_player("A", demo_device), "A")
    hung = sc.FaultDrive("/media/HUNG", "hang")
    try:
        watch = Watch(orvexctl, [], env)
        checks.expect(watch.wait_for(lambda l: l == "orvex présent : /media/A") is not None,
                      "the player there at the start is present")
        staged = stage_player("B", demo_device)
        settle()
        mounted = plug(staged, "B")
        seen = watch.wait_for(lambda l: l == "orvex branché : /media/B")
        if checks.expect(seen is not None, "a player plugged in is said"):
            figures["one player: mount to its event line"] = [seen[0][0] - mounted]

        change_byte("/media/B/settings.dat", CONTRAST, 30)
        checks.expect(watch.wait_for(lambda l: l == "fichier de l'orvex modifié : /media/B")
                      is not None, "another program's change to the file is said")
        os.remove("/media/A/settings.dat")
        checks.expect(watch.wait_for(lambda l: l == "orvex débranché : /media/A") is not None,
                      "a player whose settings.dat is deleted goes")

        names = ["P%d" % i for i in range(10)]
        staged = [stage_player(name, demo_device) for name in names]
        settle()
        moments = {name: plug(path, name) for name, path in zip(names, staged)}
        seen = watch.wait_for(lambda l: l.startswith("orvex branché : /media/P"), count=10)
        if checks.expect(seen is not None, "ten players plugged in at once are each said"):
            figures["ten at once: mount to its event line"] = [
                at - moments[line.rsplit("/", 1)[1]] for at, line in seen]
        for name in names + ["B"]:
            unplug(name)
        checks.expect(watch.wait_for(lambda l: l.startswith("orvex débranché : /media/"),
                                     count=12) is not None, "and each one unplugged")
        status = watch.end(signal.SIGTERM)
        checks.expect(status == 0, "SIGTERM ends watch with status 0, not %s" % status)
        lines = watch.text()
        checks.expect(not any("à jour" in line for line in lines), "no summary without --apply")
        checks.expect(not any("HUNG" in line for line in lines), "the hung drive is no player")
        checks.expect(sorted(set(lines)) == sorted(lines), "no line twice: %s" % lines)
        checks.expect(watch.errors == [], "nothing on standard error: %s" % watch.errors)
    finally:
        hung.stop()


def apply_check(checks, orvexctl, demo_device, env, folder, figures):
    """--apply over players up to date, to change, write-protected, of another length."""
    profile = os.path.join(folder, "profil.txt")
    staged = stage_player("U", demo_device)
    subprocess.run([orvexctl, "--device", staged, "export", profile], env=env, check=True)
    with open(profile, encoding="utf-8") as source:
        text = source.read().replace("contrast = 7", "contrast = 9")
    with open(profile, "w", encoding="utf-8") as out:
        out.write(text)
    subprocess.run([orvexctl, "--device", staged, "import", profile], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    plug(staged, "U")
    plug(stage_player("C", demo_device), "C")
    plug(stage_player("R", demo_device), "R")
    subprocess.run(["mount", "-o", "remount,ro", "/media/R"], check=True)
    plug(stage_player("L", demo_device, bytes(600)), "L")
    history = os.path.join(env["XDG_DATA_HOME"], "orvex-settings", "history")

    watch = Watch(orvexctl, ["--json", "--apply", profile], env)
    events = lambda: [json.loads(line) for line in watch.text()]  # noqa: E731

    def event(kind, name):
        return lambda line: (json.loads(line)["event"] == kind
                             and json.loads(line).get("folder") == "/media/" + name)

    checks.expect(watch.wait_for(event("up_to_date", "U")) is not None,
                  "the player already up to date is said so")
    applied = watch.wait_for(event("applied", "C"))
    if checks.expect(applied is not None, "the profile is applied to the one that differs"):
        changes = json.loads(applied[0][1])["changes"]
        checks.expect(changes == [{"key": "contrast", "caption": "Contraste", "before": 7,
                                   "after": 9}], "its one change: %s" % changes)
    checks.expect(byte_at("/media/C/settings.dat", CONTRAST) == 90, "and written")
    failed = watch.wait_for(event("failed", "R"))
    checks.expect(failed is not None and "protégé en écriture" in json.loads(failed[0][1])["message"],
                  "the write-protected one fails, saying why")
    checks.expect(byte_at("/media/R/settings.dat", CONTRAST) == 70, "and keeps its file")
    wrong = watch.wait_for(event("failed", "L"))
    checks.expect(wrong is not None and json.loads(wrong[0][1])["message"]
                  == "/media/L : le fichier n'a pas 621 octets : rien n'a été écrit",
                  "a file of another length is said and not written")
    with open("/media/L/settings.dat", "rb") as source:
        checks.expect(source.read() == bytes(600), "it stays as it was")

    # Another program's change is said, and not undone.
    change_byte("/media/C/settings.dat", CONTRAST, 30)
    checks.expect(watch.wait_for(event("changed", "C")) is not None,
                  "another program's change is said")
    time.sleep(1.5)
    checks.expect(byte_at("/media/C/settings.dat", CONTRAST) == 30
                  and len(watch.wait_for(event("applied", "C"), limit=0, count=1) or []) == 1
                  and watch.wait_for(event("applied", "C"), limit=0, count=2) is None,
                  "the profile is not put back over it")

    staged = stage_player("E", demo_device)
    settle()
    mounted = plug(staged, "E")
    seen = watch.wait_for(event("applied", "E"))
    if checks.expect(seen is not None, "a player plugged in gets the profile"):
        figures["one player: mount to the profile written"] = [seen[0][0] - mounted]
    names = ["Q%d" % i for i in range(10)]
    staged = [stage_player(name, demo_device) for name in names]
    earlier = set()
    for i, path in enumerate(staged):  # each one's own earlier state
        change_byte(os.path.join(path, "settings.dat"), CONTRAST, 10 * (i % 9))
        with open(os.path.join(path, "settings.dat"), "rb") as source:
            earlier.add(source.read())
    settle()
    moments = {name: plug(path, name) for name, path in zip(names, staged)}
    seen = watch.wait_for(lambda l: json.loads(l)["event"] == "applied"
                          and "/media/Q" in json.loads(l)["folder"], count=10)
    if checks.expect(seen is not None, "ten plugged in at once each get the profile"):
        figures["ten at once: mount to the profile written"] = [
            at - moments[json.loads(line)["folder"].rsplit("/", 1)[1]] for at, line in seen]
    checks.expect(all(byte_at("/media/%s/settings.dat" % name, CONTRAST) == 90
                      for name in names + ["E"]), "all eleven written")

    status = watch.end(signal.SIGINT)
    checks.expect(status == 1, "SIGINT ends it, status 1 as one failed: %s" % status)
    all_events = events()
    summary = all_events[-1] if all_events else {}
    checks.expect(summary.get("event") == "summary" and summary.get("updated") == 12
                  and summary.get("up_to_date") == 1 and summary.get("failed") == 2,
                  "the summary counts them: %s" % summary)
    problems = [problem for line in all_events
                for problem in sc_schema().problems("watch", line)]
    checks.expect(not problems, "every line conforms to the schema: %s" % problems[:3])
    kinds = [e["event"] for e in all_events]
    checks.expect(kinds.count("present") == 4 and kinds.count("arrived") == 11
                  and kinds.index("arrived") > max(i for i, k in enumerate(kinds) if k == "present"),
                  "present four times, then eleven arrivals: %s" % kinds)
    errors = " ".join(line for _, line in watch.errors)
    checks.expect("/media/R" in errors and "/media/L" in errors,
                  "the failures are said on standard error too: %s" % errors)
    kept = set()
    for name in os.listdir(history):
        with open(os.path.join(history, name), "rb") as source:
            kept.add(source.read())
    checks.expect(earlier <= kept, "each write kept the state it replaced")
    for name in ["U", "C", "R", "L", "E"] + names:
        unplug(name)


def dry_run_check(checks, orvexctl, demo_device, env, folder):
    profile = os.path.join(folder, "profil.txt")
    plug(stage_player("D", demo_device), "D")
    watch = Watch(orvexctl, ["--apply", profile, "--dry-run", "--only", "general"], env)
    seen = watch.wait_for(lambda l: l == "/media/D : changerait :")
    checks.expect(seen is not None, "--dry-run says what would change")
    time.sleep(0.3)
    checks.expect("  Contraste : 7 → 9" in watch.text(), "with its change lines: %s" % watch.text())
    checks.expect(byte_at("/media/D/settings.dat", CONTRAST) == 70, "and writes nothing")
    status = watch.end(signal.SIGHUP)
    checks.expect(status == 0, "SIGHUP ends it with status 0: %s" % status)
    checks.expect(watch.text()[-1:] == ["0 orvex mis à jour, 0 déjà à jour, 0 en échec (dont 0 sans réponse)"],
                  "the summary: %s" % watch.text()[-1:])
    unplug("D")


def signal_during_write_check(checks, orvexctl, demo_device, env, folder):
    """A signal while a write is in hand: that write is finished, no other begun."""
    profile = os.path.join(folder, "profil.txt")
    made = stage_player("made", demo_device)
    drives, contents = [], []
    try:
        for name in ("S1", "S2"):
            content = os.path.join(folder, name + ".dat")
            with open(os.path.join(made, "settings.dat"), "rb") as source, \
                    open(content, "wb") as out:
                out.write(source.read())
            contents.append(content)
            # Each write to it waits two seconds before it is taken.
            drives.append(sc.FaultDrive("/media/" + name, "slow-write", content))
        watch = Watch(orvexctl, ["--apply", profile], env)
        first = watch.wait_for(lambda l: l.startswith("orvex présent : /media/S"))
        if not checks.expect(first is not None, "the slow players are present"):
            watch.end(signal.SIGKILL)
            return
        # A drive that takes seconds to answer a write cannot be told from
        # one that hangs: the watch ends at once all the same (within a
        # second: tests/system/hung_write_check.py), counts
        # the write in hand as failed and begins no other; the drive helper
        # finishes that write by itself if it had begun.
        status = watch.end(signal.SIGTERM, limit=20)
        checks.expect(status == 1, "SIGTERM during a slow write ends it, status 1: %s" % status)
        lines = watch.text()
        checks.expect(lines[-1:] == ["0 orvex mis à jour, 0 déjà à jour, 1 en échec (dont 0 sans réponse)"]
                      and not any(line.endswith(" : profil appliqué") for line in lines),
                      "the write in hand counted as failed, no other begun: %s" % lines)
        time.sleep(3)  # the helper's write, if it had begun, is taken
        written = [byte_at(content, CONTRAST) for content in contents]
        checks.expect(sorted(written) in ([70, 70], [70, 90]),
                      "at most one player written, each whole: %s" % written)
    finally:
        for drive in drives:
            drive.stop()
        subprocess.call(["umount", made])


def output_lost_check(checks, orvexctl, demo_device, env):
    """Output to a full device, or a standard output closed: watch ends with status 1 and
    says so at its first event, rather than going on unheard."""
    plug(stage_player("O", demo_device), "O")
    try:
        with open("/dev/full", "wb") as full:
            for where, arguments, stdout, closed in (("a full device", [], full, False),
                                                     ("a closed output", ["--json"], None, True)):
                try:
                    done = subprocess.run(
                        [orvexctl, "watch"] + arguments, env=env, stdout=stdout,
                        stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=EVENT_LIMIT,
                        preexec_fn=(lambda: os.close(1)) if closed else None)
                except subprocess.TimeoutExpired:
                    checks.expect(False, "watch to %s ends" % where)
                    continue
                err = done.stderr.decode("utf-8", errors="replace")
                checks.expect(done.returncode == 1
                              and "la sortie n'a pas pu être écrite : " in err,
                              "watch to %s ends with status 1 and says so: %s %r"
                              % (where, done.returncode, err))
    finally:
        unplug("O")


_schema = None


def slow_player_check(checks, orvexctl, demo_device, env, folder):
    """--apply and a player whose first look takes longer than the drives' time:
    passed over for a while, then looked at again and written; one that never
    answers counts in the summary."""
    profile = os.path.join(folder, "profil.txt")
    made = stage_player("made-slow", demo_device)
    content = os.path.join(folder, "SLOW.dat")
    with open(os.path.join(made, "settings.dat"), "rb") as source, open(content, "wb") as out:
        out.write(source.read())
    slow = sc.FaultDrive("/media/SLOW", "slow-first-list", content)
    hung = sc.FaultDrive("/media/HUNG", "hang")
    try:
        watch = Watch(orvexctl, ["--apply", profile], env)
        # Passed over for thirty seconds after its silence, then asked again.
        applied = watch.wait_for(lambda l: l == "/media/SLOW : profil appliqué", limit=50)
        checks.expect(applied is not None,
                      "the slow player is looked at again and written: %s" % watch.text())
        with open(content, "rb") as source:
            checks.expect(source.read()[CONTRAST] == 90, "its file holds the profile")
        status = watch.end(signal.SIGTERM, limit=20)
        checks.expect(status == 1, "one drive never answered: status 1: %s" % status)
        checks.expect(watch.text()[-1:]
                      == ["1 orvex mis à jour, 0 déjà à jour, 1 en échec (dont 1 sans réponse)"],
                      "the summary counts the silent one: %s" % watch.text()[-1:])
    finally:
        hung.stop()
        slow.stop()


def sc_schema():
    global _schema
    if _schema is None:
        import orvexctl_schema
        _schema = orvexctl_schema
    return _schema


def main():
    sc.in_private_namespace()
    orvexctl, demo_device = sys.argv[1], sys.argv[2]
    try:
        sc_schema()
    except ImportError:
        sc.skip("no jsonschema (Debian's python3-jsonschema)")
    checks = sc.Checks()
    sc.mount_tmpfs("/media")
    sc.mount_tmpfs(STAGE)
    folder = tempfile.mkdtemp(prefix="orvex-watch-")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"), LC_ALL="C.UTF-8")
    figures = {}
    events_check(checks, orvexctl, demo_device, env, figures)
    apply_check(checks, orvexctl, demo_device, env, folder, figures)
    dry_run_check(checks, orvexctl, demo_device, env, folder)
    signal_during_write_check(checks, orvexctl, demo_device, env, folder)
    slow_player_check(checks, orvexctl, demo_device, env, folder)
    output_lost_check(checks, orvexctl, demo_device, env)
    if "--figures" in sys.argv:
        for what, times in figures.items():
            print("%s: median %.0f ms, longest %.0f ms" % (
                what, 1000 * statistics.median(times), 1000 * max(times)))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
