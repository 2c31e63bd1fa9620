#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what a screen reader hears of the running editor on a loaded player:
the status line says the file is loaded, the contrast level reads the loaded
level, the sliders are focusable sliders, the choosers and frames are named
by what they choose and hold, an edit of the contrast is heard and announced
on both, the hint line announces the hint under the pointer and its
clearing, an arrow key on the focused contrast slider moves it, and the
button "Historique, profils…" opens a named menu of seven entries whose
dialogs are named windows with named lists and buttons.

    check_window.py --contrast 7 --dump DIR [--app orvex-settings] [--timeout 20]

Writes the whole accessible tree after the load and after the edit to
DIR/accessible-tree.txt and DIR/accessible-tree-edited.txt (atspi_dump's
format). Prints one line per check and the number that failed; exits 1 when
a check fails.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_dump  # noqa: E402
from atspi_dump import Atspi, GLib  # noqa: E402

LOADED = "fichier bien chargé"
UNSAVED = "attention votre modification n'est pas enregistée dans l'orvex"
STATUS_LINE = "ligne d'état"
CONTRAST_LEVEL = "niveau de contraste"
CONTRAST_SLIDER = "Contraste"
HINT_LINE = "ligne d'aide"
GENERAL_BUTTON = "Général"
GENERAL_HINT = "En appuyant sur ce bouton, vous avez accès à la page d'accueil du programme"
# The page buttons, in the order a user would visit them, back to the first.
PAGE_BUTTONS = ["Fréquences FM", "Paramètres", "Egaliseur", "WOW-SRS-3D", GENERAL_BUTTON]
SLIDERS = ["Contraste", "62 Hz", "250 Hz", "1 kHz", "4 kHz", "16 kHz", "True bass", "Son 3D"]
CHOOSERS = ["Ville", "Préréglage de l'égaliseur"]
# Each frame by its caption, with one of the options it holds.
FRAMES = {
    "A<>B-Rec": "Dossier suivant",
    "Modes répétition": "Répéter tout",
    "Qualité d'enregistrement": "44 Khz",
    "Vitesse défilement des titres": "X 4",
    "extinction automatique": "5 mn",
    "Extinction rétroéclairage": "Toujours allumé",
    "USB": "Clef USB +charge",
    "Type d'écouteurs": "Casque",
    "Focus": "Aigües",
}
VALIDATE_BUTTON = "valide les fréquences FM"
MENU_BUTTON = "Historique, profils…"
MENU_ENTRIES = ["Annuler", "Rétablir", "États précédents de l'orvex…", "Enregistrer un profil…",
                "Charger un profil…", "Ce qui sera écrit…",
                "Appliquer un profil à chaque orvex branché…", "Changer d'orvex…",
                "Éjecter l'orvex", "Aide (F1)"]
# Each dialog the menu opens: the entry, the dialog's title, the tables and buttons it holds.
DIALOGS = [
    ("Ce qui sera écrit…", "Ce qui sera écrit", ["Ce qui sera écrit"], ["Fermer"]),
    ("États précédents de l'orvex…", "États précédents de l'orvex",
     ["états gardés", "réglages qui diffèrent"], ["Charger", "Fermer"]),
]
KEY_UP = 0xFF52  # X keysym of the Up arrow
# A point of the window's bare background, which clears the hint line, from its top left corner.
BARE_BACKGROUND = (400, 200)


class Checks:
    def __init__(self, names):
        self.pending = list(names)
        self.failed = 0
        self.total = len(names)

    def record(self, ok: bool, detail: str = ""):
        name = self.pending.pop(0)
        if ok:
            print(f"PASS {name}")
        else:
            self.failed += 1
            print(f"FAIL {name}: {detail}")
        return ok

    def give_up(self, why: str):
        while self.pending:
            self.record(False, why)

    def summary(self) -> int:
        print(f"{self.failed} of {self.total} checks failed")
        return 0 if self.failed == 0 else 1


def label_described(app, description):
    for node in atspi_dump.walk(app):
        if node.role == "label" and node.description == description:
            return node
    return None


def wait_for_name(app, description, wanted, timeout):
    """The label whose description is `description`, once its name is `wanted` or `timeout` has passed."""
    deadline = time.monotonic() + timeout
    while True:
        node = label_described(app, description)
        if (node is not None and node.name == wanted) or time.monotonic() >= deadline:
            return node
        time.sleep(0.2)


def visit_every_page(app, timeout):
    """Presses each page button through its accessible action, as a screen
    reader user would; a page is made when first shown."""
    for name in PAGE_BUTTONS:
        button = next((n for n in atspi_dump.walk(app) if n.role == "push button" and n.name == name), None)
        if button is None:
            return False
        if not atspi_dump.asked(lambda: button.accessible.do_action(0), False):
            return False
        pump(timeout / 20)
    return True


def pump(seconds, done=lambda: False):
    """Lets the bus deliver events for up to `seconds`, or until `done()`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not done():
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


def write_dump(app, path):
    with open(path, "w", encoding="utf-8") as out:
        nodes = atspi_dump.dump(app, out)
    print(f"     accessible tree: {path}")
    return nodes


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="orvex-settings")
    parser.add_argument("--contrast", required=True, help="the contrast level the player's file holds")
    parser.add_argument("--dump", required=True, help="folder for the tree dumps")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for each thing")
    options = parser.parse_args()

    checks = Checks([
        "the editor is on the accessibility bus",
        f"the status line is heard as {LOADED!r}",
        f"the contrast level is heard as the loaded {options.contrast}",
        "every slider is a focusable slider with the value shown",
        "the choosers are named by what they choose, their entry as their text",
        "each frame is named by its caption and holds its options",
        f"the validation button is named {VALIDATE_BUTTON!r}",
        "moving the contrast slider is heard on the contrast level",
        "the new contrast level is announced",
        f"the new status line {UNSAVED!r} is announced",
        "the hint of the button under the pointer is announced",
        "the hint line's clearing on the bare background is announced",
        "the Up arrow on the focused contrast slider raises the level heard",
        f"the button {MENU_BUTTON!r} opens a menu with its seven entries",
    ] + [f"the dialog {title!r} is named, with its lists and buttons" for _, title, _, _ in DIALOGS])

    app = atspi_dump.find_application(options.app, options.timeout)
    if not checks.record(app is not None, f"no application {options.app!r} within {options.timeout:g} s"):
        checks.give_up("no editor")
        return checks.summary()

    status = wait_for_name(app, STATUS_LINE, LOADED, options.timeout)
    checks.record(status is not None and status.name == LOADED,
                  f"status line {status.line().strip() if status else 'not found'}")
    level = label_described(app, CONTRAST_LEVEL)
    checks.record(level is not None and level.name == options.contrast,
                  f"contrast level {level.line().strip() if level else 'not found'}")
    if not visit_every_page(app, options.timeout):
        print("     could not press every page button through its action")
    nodes = write_dump(app, os.path.join(options.dump, "accessible-tree.txt"))

    sliders = {n.name: n for n in nodes if n.role == "slider"}
    wrong = [name for name in SLIDERS
             if name not in sliders or "focusable" not in sliders[name].states or sliders[name].value is None]
    scroll_bars = [n.line().strip() for n in nodes if n.role == "scroll bar" and n.name in SLIDERS]
    checks.record(not wrong and not scroll_bars and sliders["Contraste"].value[0] == float(options.contrast),
                  f"not focusable sliders: {wrong}, scroll bars: {scroll_bars}")
    # Each chooser's value is its text, which holds the entry shown (the list's first here).
    by_path = {n.path: n for n in nodes}
    choosers = sorted((n.name, getattr(by_path.get(n.path + ".1"), "text", None),
                       getattr(by_path.get(n.path + ".0.0"), "name", None))
                      for n in nodes if n.role == "combo box")
    checks.record([name for name, _, _ in choosers] == sorted(CHOOSERS)
                  and all(text and text == first for _, text, first in choosers),
                  f"combo boxes (name, text, first entry): {choosers}")
    frames = {n.name: n.path for n in nodes if n.role == "panel" and n.name in FRAMES}
    missing = [f"{caption} / {option}" for caption, option in FRAMES.items()
               if not any(n.role == "radio button" and n.name == option and n.path.startswith(frames.get(caption, "-") + ".")
                          for n in nodes)]
    checks.record(not missing, f"frames without their option: {missing}")
    validate = [n.name for n in nodes if n.role == "push button" and "valide" in n.name]
    checks.record(validate == [VALIDATE_BUTTON], f"validation buttons named {validate}")

    slider = next((n for n in atspi_dump.walk(app) if n.name == CONTRAST_SLIDER and n.value is not None), None)
    if slider is None:
        checks.give_up("no contrast slider with a value")
        return checks.summary()

    # Name changes the editor announces, as (description, name) of their label.
    heard = []
    listener = Atspi.EventListener.new(
        lambda event: heard.append((atspi_dump.asked(event.source.get_description, ""),
                                    atspi_dump.asked(event.source.get_name, ""))))
    listener.register("object:property-change:accessible-name")
    pump(1.0)  # the editor learns that someone listens

    current, minimum, maximum = slider.value
    moved = current + 1 if current + 1 <= maximum else current - 1
    atspi_dump.asked(lambda: slider.accessible.get_value_iface().set_current_value(moved), False)
    wanted = str(abs(int(moved)))  # the level shown, whichever way the slider counts
    pump(options.timeout / 4, lambda: (CONTRAST_LEVEL, wanted) in heard and (STATUS_LINE, UNSAVED) in heard)

    level = wait_for_name(app, CONTRAST_LEVEL, wanted, options.timeout / 4)
    checks.record(level is not None and level.name == wanted,
                  f"slider set to {moved:g}, contrast level {level.line().strip() if level else 'not found'}")
    checks.record((CONTRAST_LEVEL, wanted) in heard, f"name changes heard: {heard}")
    checks.record((STATUS_LINE, UNSAVED) in heard, f"name changes heard: {heard}")
    write_dump(app, os.path.join(options.dump, "accessible-tree-edited.txt"))

    # The pointer, moved as a user would, through AT-SPI's device events.
    button = next((n for n in atspi_dump.walk(app) if n.role == "push button" and n.name == GENERAL_BUTTON), None)
    window = atspi_dump.asked(lambda: app.get_child_at_index(0), None)
    if button is None or window is None:
        checks.give_up("no window or no button " + GENERAL_BUTTON)
        return checks.summary()
    at = atspi_dump.asked(lambda: button.accessible.get_extents(Atspi.CoordType.SCREEN), None)
    corner = atspi_dump.asked(lambda: window.get_extents(Atspi.CoordType.SCREEN), None)
    if at is None or corner is None:
        checks.give_up("no place on the screen")
        return checks.summary()
    heard.clear()
    Atspi.generate_mouse_event(at.x + at.width // 2, at.y + at.height // 2, "abs")
    pump(options.timeout / 4, lambda: (HINT_LINE, GENERAL_HINT) in heard)
    checks.record((HINT_LINE, GENERAL_HINT) in heard, f"name changes heard: {heard}")
    heard.clear()
    Atspi.generate_mouse_event(corner.x + BARE_BACKGROUND[0], corner.y + BARE_BACKGROUND[1], "abs")
    pump(options.timeout / 4, lambda: (HINT_LINE, "") in heard)
    checks.record((HINT_LINE, "") in heard, f"name changes heard: {heard}")

    # The keyboard: focus on the contrast slider, then a real key press.
    slider = next((n for n in atspi_dump.walk(app) if n.role == "slider" and n.name == CONTRAST_SLIDER), None)
    before = label_described(app, CONTRAST_LEVEL)
    if slider is None or before is None:
        checks.give_up("no contrast slider or level")
        return checks.summary()
    raised = str(int(before.name) + 1) if before.name.isdigit() and int(before.name) < 10 else None
    atspi_dump.asked(lambda: Atspi.Component.grab_focus(slider.accessible), False)
    pump(0.5)
    heard.clear()
    Atspi.generate_keyboard_event(KEY_UP, None, Atspi.KeySynthType.SYM)
    pump(options.timeout / 4, lambda: (CONTRAST_LEVEL, raised) in heard)
    checks.record(raised is not None and (CONTRAST_LEVEL, raised) in heard,
                  f"level was {before.name!r}, name changes heard: {heard}")
    listener.deregister("object:property-change:accessible-name")
    check_time_machine(app, checks, options)
    return checks.summary()


def find_node(app, role, name):
    return next((n for n in atspi_dump.walk(app) if n.role == role and n.name == name), None)


def wait_node(app, roles, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = next((n for n in atspi_dump.walk(app) if n.role in roles and n.name == name), None)
        if found is not None or time.monotonic() >= deadline:
            return found
        pump(0.2)


def check_time_machine(app, checks, options):
    """The menu and its dialogs, reached as a screen reader user reaches them.
    A popup menu is no child of the application on the bus: it is heard
    through the focus its entry takes."""
    button = find_node(app, "push button", MENU_BUTTON)
    if button is None:
        checks.give_up(f"no push button {MENU_BUTTON!r}")
        return
    focused = []
    listener = Atspi.EventListener.new(lambda event: focused.append(event.source) if event.detail1 else None)
    listener.register("object:state-changed:focused")
    pump(0.5)

    def open_menu():
        focused.clear()
        atspi_dump.asked(lambda: button.accessible.do_action(0), False)
        pump(options.timeout / 4, lambda: any(atspi_dump.asked(f.get_role_name, "") == "menu item" for f in focused))
        item = next((f for f in focused if atspi_dump.asked(f.get_role_name, "") == "menu item"), None)
        return atspi_dump.asked(item.get_parent, None) if item is not None else None

    menu = open_menu()
    entries = {}
    if menu is not None:
        for i in range(atspi_dump.asked(menu.get_child_count, 0)):
            child = atspi_dump.asked(lambda: menu.get_child_at_index(i), None)
            if child is not None and atspi_dump.asked(child.get_role_name, "") == "menu item":
                entries[atspi_dump.asked(child.get_name, "")] = child
    menu_name = atspi_dump.asked(menu.get_name, None) if menu is not None else None
    checks.record(menu_name == "Historique et profils" and sorted(entries) == sorted(MENU_ENTRIES),
                  f"menu {menu_name!r}, entries {sorted(entries)}")
    Atspi.generate_keyboard_event(0xFF1B, None, Atspi.KeySynthType.SYM)  # Escape
    pump(0.5)
    for entry, title, tables, buttons in DIALOGS:
        menu = open_menu()
        item = None
        if menu is not None:
            for i in range(atspi_dump.asked(menu.get_child_count, 0)):
                child = atspi_dump.asked(lambda: menu.get_child_at_index(i), None)
                if child is not None and atspi_dump.asked(child.get_name, "") == entry:
                    item = child
        if item is None:
            checks.record(False, f"no menu item {entry!r}")
            continue
        atspi_dump.asked(lambda: item.do_action(0), False)
        dialog = wait_node(app, ("dialog", "frame", "window"), title, options.timeout / 2)
        if dialog is None:
            checks.record(False, f"no window {title!r}")
            continue
        inside = list(atspi_dump.walk(dialog.accessible, dialog.path))
        names = {(n.role, n.name) for n in inside}
        missing = [t for t in tables if not any(name == t and role in ("table", "tree table", "list", "tree")
                                                for role, name in names)]
        missing += [b for b in buttons if ("push button", b) not in names]
        checks.record(not missing, f"missing in {title!r}: {missing}; has {sorted(names)[:40]}")
        close = next((n for n in inside if n.role == "push button" and n.name == "Fermer"), None)
        if close is not None:
            atspi_dump.asked(lambda: close.accessible.do_action(0), False)
        pump(1.0)
    listener.deregister("object:state-changed:focused")


if __name__ == "__main__":
    sys.exit(main())
