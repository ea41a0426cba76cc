"""The planner in a data folder its stored files cannot name as it is (argument: "ñ" or
"long"): it starts without an error box on today's day file there, "Zapisz" keeps a typed
task in it and the next start shows the task again."""

import os
import time

from atspi_driver import App, E2EError, dialog_text, journey, log, screenshot, wait_until
from grid_cells import type_into_cell, wait_cell
import data_folders
import terminy_days as td

TASK = "Spotkanie w Łodzi"


def start(env, day):
    app = App.launch([os.path.abspath(env.program), "Fenwary"], cwd=env.data)
    caption = "Fenwary " + day

    def shown():
        return [w for w in app.windows() if w.showing]
    # An error box of the start comes before the window; the window must come alone.
    wait_until(lambda: [w.name for w in shown()] == [caption],
               what=lambda: "the planner window alone (shown: %s)" % [
                   (w.name, dialog_text(w)) for w in shown()])
    window = app.window(caption)
    return app, window, window.find("Zaplanowane zadania", "table")


def close(app, window):
    window.find("Zamknij", "push button").click(mouse=True)
    if app.wait_exit() != 0:
        raise E2EError("the planner exited with %s" % app.proc.returncode)


@journey
def main(env):
    kind = env.args[0] if env.args else ""
    data_folders.move_data(env, kind)
    day = time.strftime("%Y-%m-%d")
    path = os.path.join(env.data, "TERMINARZ", day + ".dat")

    app, window, table = start(env, day)
    with open(path, "rb") as f:
        if f.read() != td.day_file({}):
            raise E2EError("the planner did not start on a new, empty day file in the data folder")
    type_into_cell(table, 0, 1, TASK)
    window.find("Zapisz", "push button").click(mouse=True)
    box = app.window("Informacja")
    if dialog_text(box) != "Zadania zapisane.":
        raise E2EError("Zapisz answered %r" % dialog_text(box))
    screenshot(os.path.join(env.artifacts, "terminy_data_folder_%s.png" % kind))
    app.answer("Informacja", "OK")
    with open(path, "rb") as f:
        task = f.read()[td.TASKS:td.TASKS + td.ENTRY]
    if task != td.day_file({0: TASK})[td.TASKS:td.TASKS + td.ENTRY]:
        raise E2EError("the day file holds %r as the first task" % task[:40])
    close(app, window)

    app, window, table = start(env, day)
    wait_cell(table, 0, 1, TASK)
    log("the task saved in the data folder is shown again")
    close(app, window)
