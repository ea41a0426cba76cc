"""The planner in a data folder its stored files cannot name as it is (argument: "ñ" or
"long"): it starts without an error box on today's day file there, "Zapisz" keeps a typed
task in it and the next start shows the task again."""

import os
import time

from atspi_driver import App, E2EError, dialog_text, journey, log, screenshot, wait_until
from grid_cells import grid_cell, type_into_cell
import data_folders

DAY_SIZE = 38592
ENTRY = 201  # a counted text of 200
SLOTS = 96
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
        if f.read() != bytes(DAY_SIZE):
            raise E2EError("the planner did not start on a new, empty day file in the data folder")
    type_into_cell(table, 0, 1, TASK)
    window.find("Zapisz", "push button").click(mouse=True)
    box = app.window("Informacja")
    if dialog_text(box) != "Zadania zapisane.":
        raise E2EError("Zapisz answered %r" % dialog_text(box))
    screenshot(os.path.join(env.artifacts, "terminy_data_folder_%s.png" % kind))
    app.answer("Informacja", "OK")
    with open(path, "rb") as f:
        task = f.read()[SLOTS * ENTRY:SLOTS * ENTRY + ENTRY]
    stored = TASK.encode("cp1250")
    if task != bytes([len(stored)]) + stored + bytes(200 - len(stored)):
        raise E2EError("the day file holds %r as the first task" % task[:40])
    close(app, window)

    app, window, table = start(env, day)
    wait_until(lambda: grid_cell(table, 0, 1).name == TASK, what="the saved task in the grid")
    log("the task saved in the data folder is shown again")
    close(app, window)
