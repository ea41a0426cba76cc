"""One planner per data folder: a second copy says so and writes nothing; beside it the
contact book's own lock is no obstacle, nor a lock left here that names a planner running on
another folder; "Zamknij" leaves no lock behind."""

import os
import shutil
import tempfile
import time

from atspi_driver import App, E2EError, data_state, dialog_text, journey, log

LOCK = ".terminy.lock"
REFUSAL = "Program jest już uruchomiony dla tego folderu danych."


@journey
def main(env):
    planner = [os.path.abspath(env.program), "Fenwary"]
    caption = "Fenwary " + time.strftime("%Y-%m-%d")
    # A planner killed here left its lock, and its process id went to a planner on another
    # folder: the file reads as that planner's own lock.
    other = tempfile.mkdtemp(prefix="e2e-other.", dir=env.run_dir or None)
    shutil.copytree(env.data, other, dirs_exist_ok=True)
    elsewhere = App.launch(planner, cwd=other)
    elsewhere.window(caption)
    with open(os.path.join(other, LOCK), "rb") as f:
        left = f.read()
    if not left.startswith(b"%d\n" % elsewhere.proc.pid):
        raise E2EError("the planner elsewhere's lock reads %r" % left)
    with open(os.path.join(env.data, LOCK), "wb") as f:
        f.write(left)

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
    if elsewhere.proc.poll() is not None:
        raise E2EError("the planner on the other folder ended")
    elsewhere.click("Zamknij", mouse=True)
    if elsewhere.wait_exit() != 0:
        raise E2EError("the planner elsewhere did not end cleanly")
    shutil.rmtree(other, ignore_errors=True)
