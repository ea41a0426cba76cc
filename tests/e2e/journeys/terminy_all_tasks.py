"""Planner: all 96 slots filled and saved, once typed on the keyboard into the cells (each task
ended with Return and Down in one go, as quick typing sends them) and once set through
accessibility into each cell's editor, as a screen reader does, with "Zapisz" pressed
through accessibility too. The day file holds all 96 tasks each time, and the planner
prints no warning of Qt's item views."""

import os
import time

from atspi_driver import App, E2EError, journey, log, press_keys, screenshot, wait_until
from grid_cells import CellEditors, grid_cell, select_cell, wait_cell
from gi.repository import Atspi
import terminy_days as td

TITLE = "Fenwary"
KEYBOARD = {r: "Zadanie %d z klawiatury, %s" % (r + 1, "żółw" if r % 3 else "Łódź") for r in range(td.SLOTS)}
READER = {r: "Zadanie %d z czytnika ekranu (%s)" % (r + 1, td.slot_label(r)) for r in range(td.SLOTS)}
QT_WARNING = "does not belong to this view"


def row_selected(table, r):
    wait_until(lambda: grid_cell(table, r, 1).has_state(Atspi.StateType.SELECTED),
               what="row %d to be selected" % r)


def by_keyboard(table):
    for r in range(td.SLOTS):
        for ch in KEYBOARD[r]:
            Atspi.generate_keyboard_event(0, ch, Atspi.KeySynthType.STRING)
        if r + 1 < td.SLOTS:
            # The last one stays in its open editor for "Zapisz" to take.
            press_keys("Return")
            press_keys("Down")
        wait_cell(table, r, 1, KEYBOARD[r])
        if r + 1 < td.SLOTS:
            row_selected(table, r + 1)


def by_reader(table, editors):
    for r in range(td.SLOTS):
        editors.forget()
        press_keys("F2")
        editor = editors.opened("the editor of row %d" % r)
        editor.acc.queryEditableText().setTextContents(READER[r])
        # The cell takes the text while its editor is still open.
        wait_cell(table, r, 1, READER[r])
        if r + 1 < td.SLOTS:
            press_keys("Down")
            row_selected(table, r + 1)


def check_day(path, tasks, how):
    data = td.read(path)
    if data != td.day_file(tasks, slot_labels=True):
        wrong = [r for r in range(td.SLOTS)
                 if data[td.TASKS + r * td.ENTRY:td.TASKS + (r + 1) * td.ENTRY]
                 != td.day_file({0: tasks[r]})[td.TASKS:td.TASKS + td.ENTRY]]
        raise E2EError("%s: the day file is not the 96 tasks typed (rows wrong: %s)" % (how, wrong))
    log("%s: all 96 tasks saved" % how)


def check_stderr(path, how):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    warned = [line for line in lines if QT_WARNING in line]
    if warned:
        raise E2EError("%s: the planner printed %d warnings, the first %r" % (how, len(warned), warned[0]))


def run(env, how, fill, press):
    os.makedirs(env.artifacts, exist_ok=True)
    err_path = os.path.join(env.artifacts, "stderr-%s.txt" % how)
    with open(err_path, "w") as err:
        app = App.launch([os.path.abspath(env.program), TITLE], cwd=env.data, stderr=err)
        window = app.window("%s %s" % (TITLE, time.strftime("%Y-%m-%d")))
        table = window.find("Zaplanowane zadania", "table")
        select_cell(table, 0, 1)
        tasks = fill(table)
        screenshot(os.path.join(env.artifacts, "filled-%s.png" % how))
        press(window.find("Zapisz", "push button"))
        app.answer("Informacja", "OK")
        check_day(td.today_file(env.data), tasks, how)
        window.find("Zamknij", "push button").click(mouse=True)
        if app.wait_exit() != 0:
            raise E2EError("%s: the planner exited with %s" % (how, app.proc.returncode))
    check_stderr(err_path, how)


def press_answered(button):
    """The accessibility press must answer at once, while its box opens."""
    started = time.monotonic()
    if not button.do_action("Press"):
        raise E2EError("%r offers no press" % button)
    log("the press answered in %.2f s" % (time.monotonic() - started))


@journey
def main(env):
    run(env, "keyboard", lambda table: (by_keyboard(table), KEYBOARD)[1],
        lambda button: button.click(mouse=True))
    editors = CellEditors()
    run(env, "reader", lambda table: (by_reader(table, editors), READER)[1], press_answered)
