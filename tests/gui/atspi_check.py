"""Checks every window of linkorb over the accessibility bus (AT-SPI), as a screen reader
sees it: no control without a name, and every edit field and selection box labelled by its
label. Runs the window host given as the first argument and walks each window it shows."""

import os
import subprocess
import sys
import time

import pyatspi

HOST = sys.argv[1]

# Roles a user works with: each needs a name that a screen reader can say.
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PROGRESS_BAR,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST_ITEM,
}
# Fields a user types into or chooses from: the label beside them names them.
LABELLED = {pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
# Fields without a label of their own, named by what they show.
UNLABELLED_BY_DESIGN = {
    ("Linkorb", "Sonstiges"),                      # the details panel under its header
    ("Suchkategorien \u00e4ndern/editieren", "Neue Kategorie"),
    ("Statistik zu Linkorb", "Eintr\u00e4ge der Kategorie"),
}


class Host:
    def __init__(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.proc = subprocess.Popen([HOST, "-platform", "xcb"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, env=env, bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def expect(self, *words):
        """The next answer that begins with one of `words`; message boxes are logged."""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the window host ended early")
            line = line.rstrip("\n")
            if line.startswith("MESSAGE "):
                print("  (message box: %s)" % line[8:])
                continue
            for word in words:
                if line.startswith(word):
                    return word, line[len(word):].strip()


def application(pid):
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that left the bus meanwhile
                pass
        time.sleep(0.2)
    raise RuntimeError("linkorb did not appear on the accessibility bus")


def window(app, title):
    """The shown window of that title; for a window without a title the newest one."""
    deadline = time.time() + 10
    while time.time() < deadline:
        shown = [top for top in app if top is not None and top.getState().contains(pyatspi.STATE_SHOWING)]
        named = [top for top in shown if top.name == title]
        if named:
            return named[-1]
        time.sleep(0.2)
    raise RuntimeError("no window '%s' on the accessibility bus, but %s" % (title, [(t.name, t.getRoleName()) for t in app]))


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return [n for n in names if n]


def walk(node, path=""):
    yield node, path
    if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE):
        # A list's lines are its content; the first stands for all.
        children = [node.getChildAtIndex(0)] if node.childCount else []
    else:
        children = list(node)
    for child in children:
        if child is not None:
            yield from walk(child, path + "/" + node.getRoleName())


def faults(top, counted):
    found = []
    for node, path in walk(top):
        if node is top:
            continue
        state = node.getState()
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        role = node.getRole()
        if role not in CONTROLS:
            continue
        labels = labels_of(node)
        counted.append((top.name, node.getRoleName(), node.name, labels))
        what = "%s %s '%s'" % (path, node.getRoleName(), node.name)
        if role in LABELLED and not labels and (top.name, node.name) not in UNLABELLED_BY_DESIGN:
            # A text page that fills a window of its own is named by the window.
            if not (role == pyatspi.ROLE_TEXT and not state.contains(pyatspi.STATE_EDITABLE) and node.name):
                found.append(what + ": no label gives it a labelled-by relation")
        if role == pyatspi.ROLE_COMBO_BOX:
            continue  # announced by its value and its label
        if not node.name and not labels:
            found.append(what + ": no name")
    return found


# What to open, and inside it what to click: (command, [nested commands]).
PLAN = [
    (None, []),  # the main window as it starts
    ("trigger AnbieterNeu1", []),
    ("trigger AnbieterEditieren1", []),
    ("trigger NeueAnbieter1", []),
    ("trigger Suchkriteriennderneditieren1", [("click KatChange", [])]),
    ("trigger PersAdd1", []),
    ("trigger PrivFavoritenKategorienamendern1", []),
    ("trigger PrivFavoritenBrowser1", []),
    ("trigger MarkiertenAnbieter1", []),
    ("trigger DecoderVerzeichnis1", []),
    ("trigger AnbieterImportieren1", []),
    ("show DiffName", []),
    ("show Gauge", []),
    ("trigger Drucken1", []),
    ("trigger Informationen1", [("click StatButton", []), ("click InfoButton", []),
                                ("click AnbButton", [("click BestellButton", []), ("click Button2", []),
                                                     ("click BestellButton", [])]),
                                ("click ProgInfoButton", [])]),
    ("trigger Begruessungsseite1", [("click Button1", [])]),
    ("trigger About1", []),
    ("trigger N2", []),  # the help window, beside the program
    ("show Banner", []),
    ("criterion 7", []),  # "Priv. Favoriten", where the favourites can be cleared
    ("trigger PrivClear1", []),
]

# Commands that show no dialog: the help window stands beside the program, Button2 switches a page.
NO_DIALOG = {"trigger N2", "click Button2", "criterion 7"}


def main():
    host = Host()
    host.expect("SHOWN")
    app = application(host.proc.pid)
    problems = []
    checked = []
    controls = []

    def check(title):
        top = window(app, title)
        checked.append(title)
        for fault in faults(top, controls):
            problems.append("%s: %s" % (title, fault))

    def visit(command, nested):
        host.send(command)
        word, title = host.expect("SHOWN", "DONE")
        print("%s: %s" % (command, title if word == "SHOWN" else "(no dialog)"))
        if word == "DONE":  # a window beside the program, or none
            if command == "trigger N2":
                check("Hilfe")  # the help window by its accessible name
            elif command not in NO_DIALOG:
                problems.append("%s opened no dialog" % command)
            return
        check(title)
        for inner, deeper in nested:
            visit(inner, deeper)
        host.send("close")
        host.expect("DONE")

    check("Linkorb")
    host.send("criterion 1")  # "Name": the search field in place of the selection box
    host.expect("DONE")
    check("Linkorb")
    host.send("criterion 0")  # back to a list with a selected provider for the commands
    host.expect("DONE")
    for command, nested in PLAN[1:]:
        visit(command, nested)
    host.send("quit")
    host.proc.wait(timeout=20)

    print("windows checked: %d, controls: %d" % (len(checked), len(controls)))
    for window_name, role, name, labels in controls:
        print("  %s: %s '%s'%s" % (window_name, role, name, " labelled by %s" % labels if labels else ""))
    for problem in problems:
        print("FAULT " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
