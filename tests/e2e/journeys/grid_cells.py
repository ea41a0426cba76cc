"""Typing into the cells of a window's grid as a person does: click the cell, type, Return.

Both grids that take typing (the voucher's rows, the planner's tasks) write every keystroke
through to their cell, so each character is seen landing in the cell before the next, or,
typed quickly, the whole text is seen in the cell before Return.
"""

import time

from atspi_driver import Node, wait_until
from gi.repository import Atspi, GLib


def grid_cell(table, row, column):
    return Node(table.acc.queryTable().getAccessibleAt(row, column), table.app)


def select_cell(table, row, column):
    """Clicks the cell and waits until it is selected and the grid has the keyboard."""
    grid_cell(table, row, column).mouse_click()
    wait_until(lambda: grid_cell(table, row, column).has_state(Atspi.StateType.SELECTED),
               what="cell %d,%d to be selected" % (row, column))
    # The first cell is selected before the click lands, and a window just shown may not have
    # the keyboard yet: a key typed before the grid has focus goes elsewhere and is lost.
    wait_until(lambda: table.has_state(Atspi.StateType.FOCUSED),
               what="the grid to have the keyboard focus")


def wait_cell(table, row, column, shown):
    wait_until(lambda: grid_cell(table, row, column).name == shown,
               what=lambda: "cell %d,%d to read %r (reads %r)" % (
                   row, column, shown, grid_cell(table, row, column).name))


def type_into_cell(table, row, column, text, shown=None, gap=None, enter=True):
    """Types text into the cell; shown is what the cell reads afterwards (text by default).
    With gap (seconds) the keys follow one another that far apart, as quick typing does, and
    the cell must read the whole text before Return; only keys on the keyboard's map.
    enter=False leaves the cell's editor open after the keys."""
    shown = text if shown is None else shown
    select_cell(table, row, column)
    for ch in text:
        before = grid_cell(table, row, column).name
        Atspi.generate_keyboard_event(0, ch, Atspi.KeySynthType.STRING)
        if gap is not None:
            time.sleep(gap)
            continue
        wait_until(lambda: grid_cell(table, row, column).name != before,
                   what="cell %d,%d to take %r" % (row, column, ch))
    if gap is not None or not enter:
        wait_cell(table, row, column, text)
    if enter:
        grid_cell(table, row, column).key("Return")
        wait_cell(table, row, column, shown)


class CellEditors:
    """The editor a grid opens on a cell is no child of the table on the bus; it is found as
    a screen reader finds it, by the event of its taking the focus."""

    def __init__(self):
        self._focused = []
        self._listener = Atspi.EventListener.new(self._on_focus)
        self._listener.register("object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1 and event.source.get_role() == Atspi.Role.TEXT:
            self._focused.append(event.source)

    def forget(self):
        """Drops the editors seen so far, before a new one opens."""
        self._pump()
        self._focused.clear()

    def opened(self, what="a cell editor to take the focus"):
        """Waits for the next editor to take the focus and returns it."""
        def seen():
            self._pump()
            return self._focused[-1] if self._focused else None
        return Node(wait_until(seen, what=what))

    @staticmethod
    def _pump():
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
