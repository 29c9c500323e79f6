#!/usr/bin/python3
"""The window as a screen reader sees it over the AT-SPI bus, checked with pyatspi.

Run by AtSpiBoard.sh with the window open on the lower left corner (nine pieces, c3..e5), twelve
moves from the goal, on the real database. Prints the board's accessible tree and fails (status 1) on the first fault:
the window must be a frame named Kvorlan described by its caption, the board a table of 36 cells
named by square and content, the framed cell focused as the arrow keys move the frame, and a
change of position announced as new names of the cells it changed.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# Every piece of the corner that can move reaches a total of 12 at best; c3, walled in by its
# neighbours, cannot move and carries no total.
EXPECTED = {"c8": "c8: пусто", "c3": "c3: фишка", "d4": "d4: фишка, лучший 12", "e5": "e5: фишка, лучший 12",
            "f6": "f6: пусто", "h3": "h3: пусто"}
CORNER = [column + row for column in "cde" for row in "345"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def find(node, role, name=None):
    """The first descendant of `node` (itself included) with `role` (and `name`), depth first."""
    if node is None:
        return None
    if node.getRoleName() == role and (name is None or node.name == name):
        return node
    for k in range(node.childCount):
        found = find(node.getChildAtIndex(k), role, name)
        if found is not None:
            return found
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def cell_names(board):
    return [board.getChildAtIndex(k).name for k in range(board.childCount)]


def index_of(square):
    return (8 - int(square[1])) * 6 + ord(square[0]) - ord("c")


def until(condition, seconds=30):
    """Runs the event loop until `condition()` holds, tried every 0.1 s, for up to `seconds`, as a
    loaded machine may take that long; returns whether it held. The checks after it say what failed."""
    deadline = time.monotonic() + seconds
    held = [False]

    def check():
        try:
            held[0] = bool(condition())
        except GLib.Error:
            held[0] = False  # the window is still putting its objects on the bus
        if held[0] or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(100, check)
    pyatspi.Registry.start()
    return held[0]


def set_up(pid):
    """Whether the window shows the position the clicks set up: its caption and the names of the
    squares read afresh from the window, as the bus would otherwise give names it read before."""
    app = application(pid)
    if app is None:
        return False
    app.set_cache_mask(Atspi.Cache.NONE)
    try:
        board = find(find(app, "frame"), "table", "Доска")
        if board is None or board.childCount != 36:
            return False
        names = cell_names(board)
        return (find(app, "frame").description == "12" and all(names[index_of(s)].startswith(s + ": фишка") for s in CORNER)
                and all(names[index_of(s)] == name for s, name in EXPECTED.items()))
    finally:
        app.set_cache_mask(Atspi.Cache.UNDEFINED)


def main():
    pid = int(sys.argv[1])
    # The window gets the clicks and works out its advice while this starts.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    until(lambda: set_up(pid))
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.UNDEFINED)
    app = application(pid)
    if app is None:
        fail("the program (pid %d) is not on the AT-SPI bus" % pid)
    frame = find(app, "frame")
    if frame is None:
        fail("no frame among the program's accessible objects")
    board = find(frame, "table", "Доска")
    if board is None:
        fail("no table named Доска in the window")
    print("[%s] %r description=%r" % (frame.getRoleName(), frame.name, frame.description))
    print("  [%s] %r description=%r children=%d" % (board.getRoleName(), board.name, board.description, board.childCount))
    table = board.queryTable()
    for row in range(table.nRows):
        print("    " + " | ".join(table.getAccessibleAt(row, column).name for column in range(table.nColumns)))

    if frame.name != "Kvorlan":
        fail("the window is named %r" % frame.name)
    if frame.description != "12":
        fail("the window's description is %r, not its caption 12" % frame.description)
    if board.childCount != 36 or (table.nRows, table.nColumns) != (6, 6):
        fail("the board has %d children in %dx%d" % (board.childCount, table.nRows, table.nColumns))
    roles = {board.getChildAtIndex(k).getRoleName() for k in range(36)}
    if roles != {"table cell"}:
        fail("the board's children are %s" % roles)
    names = cell_names(board)
    for square, name in EXPECTED.items():
        index = index_of(square)
        if names[index] != name:
            fail("%s is named %r, not %r" % (square, names[index], name))
    grid = find(frame, "table", "Ходы")
    headers = [grid.queryTable().getColumnDescription(k) for k in range(2)] if grid is not None else []
    print("  move table columns: %s" % headers)
    if headers != ["ход", "всего"]:
        fail("the move table's columns are named %s" % headers)

    # The frame is on e5, the last square pressed: Right shows it, Right again moves it to f5,
    # and Space puts a piece there.
    events = []

    def record(event):
        source = event.source
        role = source.getRoleName() if source is not None else ""
        if role == "table cell":
            events.append((event.type, event.detail1, source.name))

    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused", "focus:",
                                           "object:property-change:accessible-name")

    def press(keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
        return False

    def focused():
        return [name for kind, detail, name in events if kind.startswith("object:state-changed:focused") and detail == 1]

    def renamed():
        return [name for kind, detail, name in events if kind.startswith("object:property-change:accessible-name")]

    # Nothing on the bus tells when the window has heard of the listener: it is given 0.3 s.
    GLib.timeout_add(300, press, ["Right", "Right"])
    until(lambda: "f5: пусто" in focused() or "f5: фишка" in focused())
    press(["space"])
    until(lambda: "f5: фишка" in renamed() and "d4: фишка" in renamed())
    for event in events:
        print("  event %s %s %r" % event)
    focused = focused()
    if "f5: пусто" not in focused and "f5: фишка" not in focused:
        fail("no focus event for f5 as the frame moved there: %s" % focused)
    renamed = renamed()
    if "f5: фишка" not in renamed:
        fail("the piece put on f5 was not announced: %s" % renamed)
    # Ten pieces: no advice, so the marks went too.
    if "d4: фишка" not in renamed:
        fail("the mark gone from d4 was not announced: %s" % renamed)
    if cell_names(board)[(8 - 5) * 6 + 3] != "f5: фишка":
        fail("f5 is named %r after the press" % cell_names(board)[(8 - 5) * 6 + 3])
    print("ok")


main()
