#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running editor's window through the accessibility bus, as a
screen reader hears it. Every wait is bounded.

  read_window.py cities SECONDS        prints the city chooser's entries, one a line
"""
import sys
import time

import pyatspi

TITLE = "Paramètrage ORVEX firm. 3.296 (V2.0.)"


def windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None:
                yield window


def main_window():
    for window in windows():
        if window.name == TITLE:
            return window
    return None


def find(root, predicate):
    if root is None:
        return None
    if predicate(root):
        return root
    for i in range(root.childCount):
        found = find(root.getChildAtIndex(i), predicate)
        if found is not None:
            return found
    return None


FM_BUTTON = "Fréquences FM"
GENERAL_BUTTON = "Général"


def press(seconds, name):
    """Presses the window's button called `name` through its accessible action."""
    button = until(seconds, lambda: find(main_window(),
                                         lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name))
    if button is None:
        return False
    button.queryAction().doAction(0)
    time.sleep(0.3)
    return True


def until(seconds, attempt):
    deadline = time.monotonic() + seconds
    while True:
        result = attempt()
        if result is not None:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def main():
    what = sys.argv[1]
    if what == "cities":
        seconds = float(sys.argv[2])
        # The city chooser is on the FM page, made when its button first
        # shows it: pressed as a screen reader user would, then the General
        # page again.
        if not press(seconds, FM_BUTTON):
            print("no FM page button", file=sys.stderr)
            return 1
        page = until(seconds, lambda: find(main_window(),
                                           lambda a: a.getRole() == pyatspi.ROLE_PANEL and a.name == FM_BUTTON))
        chooser = until(seconds, lambda: find(page, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX))
        if chooser is None:
            print("no city chooser", file=sys.stderr)
            return 1
        menu = find(chooser, lambda a: a.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_MENU))
        entries = [menu.getChildAtIndex(i).name for i in range(menu.childCount)] if menu else []
        press(seconds, GENERAL_BUTTON)
        print("\n".join(entries))
        return 0 if entries else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
