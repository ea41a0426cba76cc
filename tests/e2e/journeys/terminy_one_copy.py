"""One planner per data folder: a second copy says so and writes nothing; beside it the
contact book's own lock is no obstacle, nor a lock left here that names a planner running on
another folder; "Zamknij" leaves no lock behind."""

import os
import shutil
import time

from atspi_driver import App, E2EError, data_state, dialog_text, journey, log
import lock_elsewhere

LOCK = ".terminy.lock"
REFUSAL = "Program jest już uruchomiony dla tego folderu danych."


@journey
def main(env):
    planner = [os.path.abspath(env.program), "Fenwary"]
    caption = "Fenwary " + time.strftime("%Y-%m-%d")
    elsewhere, other = lock_elsewhere.plant(env, planner, caption, LOCK)

    first = App.launch(planner, cwd=env.data)
    first.window(caption)
    if not os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("the running planner holds no %s" % LOCK)

    before = data_state(env.data)
    second = App.launch(planner, cwd=env.data)
    box = second.window("Informacja")
    if REFUSAL not in dialog_text(box):
        raise E2EError("the second planner's box reads %r" % dialog_text(box))
    second.answer("Informacja", "OK")
    rc = second.wait_exit()
    if rc != 0:
        raise E2EError("the second planner exited with %s" % rc)
    after = data_state(env.data)
    if after != before:
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        raise E2EError("the second planner touched %s" % changed)
    log("second planner refused")

    # "Zamknij" closes the window and the program returns from its loop.
    first.click("Zamknij", mouse=True)
    rc = first.wait_exit()
    if rc != 0:
        raise E2EError("the planner exited with %s after Zamknij" % rc)
    if os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("%s is left after Zamknij" % LOCK)
    lock_elsewhere.still_runs(elsewhere)
    elsewhere.click("Zamknij", mouse=True)
    if elsewhere.wait_exit() != 0:
        raise E2EError("the planner elsewhere did not end cleanly")
    shutil.rmtree(other, ignore_errors=True)
