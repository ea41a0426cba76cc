"""Contact book: the voucher grid's keys, in a KP and then in a KW.  Backspace and Delete on a
selected cell empty it, and Esc while typing in a cell puts back what the cell held before;
the total ("Razem") follows each of them as the window shows it."""

import os

from atspi_driver import App, journey, log, screenshot
import cardfile_files as cf
from grid_cells import grid_cell, select_cell, type_into_cell, wait_cell

ROWS = [("Czynsz", "12.5", "   12.50"), ("Opłata", "7.1", "    7.10")]


def press_on_cell(table, row, column, key):
    select_cell(table, row, column)
    grid_cell(table, row, column).key(key)


def keys_of_the_grid(voucher, artifacts, name):
    table = voucher.find("Tytułem i kwoty", "table")
    razem = voucher.find("Razem", "text")
    for r, (title, typed, shown) in enumerate(ROWS):
        type_into_cell(table, r, 0, title)
        type_into_cell(table, r, 1, typed, shown)
    razem.wait_text("   19.60")

    # Esc while typing: the keys already stand in the cell, and the total follows them.
    type_into_cell(table, 0, 1, "99", enter=False)
    razem.wait_text("  106.10")
    grid_cell(table, 0, 1).key("Escape")
    wait_cell(table, 0, 1, "   12.50")
    razem.wait_text("   19.60")
    type_into_cell(table, 1, 0, "Zaliczka", enter=False)
    screenshot(os.path.join(artifacts, name + "-typing.png"))
    grid_cell(table, 1, 0).key("Escape")
    wait_cell(table, 1, 0, "Opłata")
    log("%s: Esc put back the amount and the title" % name)

    press_on_cell(table, 1, 1, "BackSpace")
    wait_cell(table, 1, 1, "")
    razem.wait_text("   12.50")
    press_on_cell(table, 0, 1, "Delete")
    wait_cell(table, 0, 1, "")
    razem.wait_text("    0.00")
    press_on_cell(table, 0, 0, "BackSpace")
    wait_cell(table, 0, 0, "")
    press_on_cell(table, 1, 0, "Delete")
    wait_cell(table, 1, 0, "")
    screenshot(os.path.join(artifacts, name + "-cleared.png"))
    log("%s: Backspace and Delete emptied the cells" % name)

    # The emptied cells take typing again.
    type_into_cell(table, 1, 1, "3", "    3.00")
    razem.wait_text("    3.00")


@journey
def main(env):
    os.makedirs(env.artifacts, exist_ok=True)
    app = App.launch([os.path.abspath(env.program)], cwd=env.data)
    app.window("Quorlin")
    for kind in ("Kp", "Kw"):
        cf.press(app, "Dokument " + kind, window="Quorlin")
        voucher = app.window("Dokument " + kind)
        # The lines of the last voucher stay in the grid.
        voucher.find("Wyczyść dokument", "push button").click(mouse=True)
        voucher.find("Razem", "text").wait_text("    0.00")
        keys_of_the_grid(voucher, env.artifacts, "voucher-" + kind.lower())
        cf.leave(voucher)
    cf.end_with_koniec(app)
