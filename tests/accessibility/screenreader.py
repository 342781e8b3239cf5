"""What a screen reader gets from the employee screen over AT-SPI.

Waits for the program on the bus, then reads as Orca would: the focused control's name, the
names grid as a table (its size, a cell's text, the captions heading it), the mode display, the
tab pages, and the question that 削除 asks, as an alert. Prints each finding; exits 1 on the first that is wrong.
"""
import sys
import time

import pyatspi

APP = sys.argv[1] if len(sys.argv) > 1 else "qmxhost"
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def application(timeout=60.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, predicate, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for node in walk(root):
            try:
                if predicate(node):
                    return node
            except Exception:
                pass
        time.sleep(0.2)
    return None


def names_grid(node):
    if node.getRole() != pyatspi.ROLE_TABLE:
        return False
    table = node.queryTable()
    return table.nRows == 4 and table.nColumns == 3 and table.getAccessibleAt(0, 0).name == "姓"


app = application()
check(app is not None, "the program is on the accessibility bus as " + APP)
if app is None:
    sys.exit(1)

screen = find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME)
check(screen is not None, "its window is there")

focused = find(app, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
               and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))
check(focused is not None, "a text field has the focus")
if focused is not None:
    text = focused.queryText().getText(0, -1)
    print("     focus: %r %s %r" % (focused.name, focused.getRoleName(), text))
    check(focused.name == "姓 名称", "the focused cell is spoken with its captions (姓 名称)")
    check(text == "佐藤", "and its text (佐藤)")

grid = find(app, names_grid)
check(grid is not None, "the names grid is a table of 4 lines and 3 columns")
if grid is not None:
    table = grid.queryTable()
    cell = table.getAccessibleAt(1, 2)
    print("     cell (1, 2): %r, row %r, column %r" % (
        cell.name, table.getRowHeader(1).name if table.getRowHeader(1) else None,
        table.getColumnHeader(2).name if table.getColumnHeader(2) else None))
    check(cell.name == "タツヤ", "the reading of the first name is タツヤ")
    check(table.getColumnHeader(2) is not None and table.getColumnHeader(2).name == "ふりがな",
          "its column header is ふりがな")
    check(table.getRowHeader(1) is not None and table.getRowHeader(1).name == "名",
          "its row header is 名")

mode = find(app, lambda n: n.name == "修正")
check(mode is not None, "the mode display says 修正")

tabs = [n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
print("     tabs: %s" % ", ".join(tabs))
check("基本情報" in tabs and "支払情報" in tabs, "the tab pages are named")

unnamed = []
for node in walk(app):
    try:
        states = node.getState()
        if (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)
                and not node.name and node.getRole() not in (pyatspi.ROLE_TABLE_CELL,)):
            unnamed.append("%s %s" % (node.getRoleName(), node.getIndexInParent()))
    except Exception:
        pass
check(not unnamed, "every focusable control shown has a name" + (": " + ", ".join(unnamed) if unnamed else ""))

# 削除 pressed as a screen reader user presses it: the question comes as an alert with its text.
delete = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith("削除")
              and n.getState().contains(pyatspi.STATE_SHOWING), timeout=10)
check(delete is not None, "the 削除 button is there")
if delete is not None:
    delete.queryAction().doAction(0)
    # First the date of the deletion, in a dialog of its own: its OK.
    dialog = find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG, timeout=20)
    check(dialog is not None, "削除 asks for the date first (%s)" % (dialog.name if dialog else "-"))
    ok = dialog and find(dialog, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                         and n.name == "OK", timeout=5)
    if ok:
        ok.queryAction().doAction(0)
    alert = find(app, lambda n: n.getRole() == pyatspi.ROLE_ALERT, timeout=20)
    check(alert is not None, "a message box comes as an alert")
    if alert is None:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            print("     window %r %s" % (w.name, w.getRoleName()))
    if alert is not None:
        texts = [n.name for n in walk(alert) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
        print("     alert %r: %s" % (alert.name, " / ".join(texts)))
        check(alert.name == "従業員の登録", "titled 従業員の登録")
        check(any("削除" in t for t in texts), "its question is read")
        no = find(alert, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and n.name.startswith("いいえ"), timeout=5)
        check(no is not None, "いいえ is offered")
        if no is not None:
            no.queryAction().doAction(0)



def reference_cell(node):
    if node.getRole() != pyatspi.ROLE_TABLE_CELL:
        return False
    action = node.queryAction()
    return action.nActions > 0 and action.getName(0) == "参照"


# A cell's 参照 as a screen reader user invokes it: the focus moves to the cell, announced with
# its caption (the cell, or its editor when the record is open for editing), and on to the
# reference list.
cell = find(app, reference_cell, timeout=10)
check(cell is not None, "a cell offers 参照 as an action")
if cell is not None:
    from gi.repository import GLib

    announced = []

    def on_focus(event):
        if event.detail1:
            announced.append("%s (%s)" % (event.source.name, event.source.getRoleName()))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    def press():
        cell.queryAction().doAction(0)
        return False

    GLib.timeout_add(300, press)
    GLib.timeout_add(4000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    print("     focus announced: %s; the cell reads %r, described %r"
          % (", ".join(announced), cell.name, cell.description))
    check(cell.description == "所属", "the cell is described by its caption 所属")
    check(("%s (table cell)" % cell.name) in announced or announced[:1] == ["所属 (text)"],
          "the focus moving to it is announced")
    check(any("(text)" in a or "(entry)" in a for a in announced[1:]),
          "and then the reference list's search field")

sys.exit(1 if failures else 0)
