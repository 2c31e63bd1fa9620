#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of a running program: its accessible tree, read
from the AT-SPI bus.

As a program, prints one line per node:
    atspi_dump.py --app orvex-settings [--timeout 20] [--out FILE]
Each line is the node's place among its siblings (0.3.1), its role, then its
name, description, value (current [minimum..maximum]), text (for nodes with a
text interface, such as line edits) and states, indented by depth:
    0.3 label | name "7" | description "niveau de contraste" | states enabled,showing,visible
As a module, gives the nodes (`walk`) for checks of their own.

Every call to the bus is bounded (Atspi's timeout), and waiting for the
program gives up after --timeout seconds: this never hangs.
"""
import argparse
import json
import sys
import time
from dataclasses import dataclass, field

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A call that gets no answer in 3 s fails instead of waiting 25 s; 10 s while
# the program starts.
Atspi.set_timeout(3000, 10000)


@dataclass
class Node:
    accessible: Atspi.Accessible
    path: str
    depth: int
    role: str = "?"
    name: str = ""
    description: str = ""
    value: tuple | None = None  # (current, minimum, maximum)
    text: str | None = None
    states: list[str] = field(default_factory=list)

    def line(self) -> str:
        parts = [f"{self.path} {self.role}", "name " + quoted(self.name)]
        if self.description:
            parts.append("description " + quoted(self.description))
        if self.value is not None:
            current, minimum, maximum = self.value
            parts.append(f"value {number(current)} [{number(minimum)}..{number(maximum)}]")
        if self.text is not None:
            parts.append("text " + quoted(self.text))
        parts.append("states " + ",".join(self.states))
        return "  " * self.depth + " | ".join(parts)


def quoted(text: str) -> str:
    return json.dumps(text, ensure_ascii=False)


def number(value: float) -> str:
    return str(int(value)) if float(value).is_integer() else str(value)


def asked(call, default):
    """One question to the program; a node that does not answer keeps `default`."""
    try:
        return call()
    except GLib.Error:
        return default


def describe(accessible: Atspi.Accessible, path: str, depth: int) -> Node:
    node = Node(accessible, path, depth)
    node.role = asked(accessible.get_role_name, "?")
    node.name = asked(accessible.get_name, "") or ""
    node.description = asked(accessible.get_description, "") or ""
    value = asked(accessible.get_value_iface, None)
    if value is not None:
        node.value = (asked(value.get_current_value, float("nan")), asked(value.get_minimum_value, float("nan")),
                      asked(value.get_maximum_value, float("nan")))
    text = asked(accessible.get_text_iface, None)
    if text is not None and node.role not in ("label", "push button", "radio button", "check box"):
        node.text = asked(lambda: text.get_text(0, -1), "")
    states = asked(accessible.get_state_set, None)
    if states is not None:
        node.states = sorted(Atspi.StateType(s).value_nick for s in states.get_states())
    return node


def walk(root: Atspi.Accessible, path: str = "0", depth: int = 0):
    """Yields `root` and every node below it, parents first."""
    yield describe(root, path, depth)
    for i in range(asked(root.get_child_count, 0)):
        child = asked(lambda: root.get_child_at_index(i), None)
        if child is not None:
            yield from walk(child, f"{path}.{i}", depth + 1)


def find_application(name: str, timeout: float):
    """The application named `name` on the bus once it shows a window, or None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(asked(desktop.get_child_count, 0)):
            app = asked(lambda: desktop.get_child_at_index(i), None)
            if app is not None and asked(app.get_name, "") == name and asked(app.get_child_count, 0) > 0:
                return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def dump(app: Atspi.Accessible, out) -> list[Node]:
    nodes = list(walk(app))
    for node in nodes:
        print(node.line(), file=out)
    return nodes


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the application's name on the bus")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for it")
    parser.add_argument("--out", help="write here instead of the standard output")
    options = parser.parse_args()
    app = find_application(options.app, options.timeout)
    if app is None:
        print(f"atspi_dump: no application {options.app!r} on the accessibility bus", file=sys.stderr)
        return 1
    if options.out:
        with open(options.out, "w", encoding="utf-8") as out:
            dump(app, out)
    else:
        dump(app, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
