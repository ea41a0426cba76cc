""""Terminarz" starts the planner beside the contact book, titled "Fenwary", on today's day file."""

import os
import subprocess
import time

import pyatspi

from atspi_driver import E2EError, journey, log, wait_until
import cardfile_files as cf


def planner_windows(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    names = []
    for i in range(desktop.childCount):
        try:
            a = desktop.getChildAtIndex(i)
            if a is not None and a.get_process_id() == pid:
                names += [a.getChildAtIndex(k).name for k in range(a.childCount)]
        except Exception:  # an application leaving the bus meanwhile
            continue
    return names


def _cwd(pid):
    try:
        return os.path.realpath(os.readlink("/proc/%s/cwd" % pid))
    except OSError:  # ended meanwhile
        return None


@journey
def main(env):
    s = cf.launch(env)
    app = s.app
    cf.press(app, "Terminarz")

    day = time.strftime("%Y-%m-%d")
    path = os.path.join(env.data, "TERMINARZ", day + ".dat")
    wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == 38592,
               timeout=20, what="the planner's day file " + path)
    if open(path, "rb").read() != bytes(38592):
        raise E2EError("a new day file is not all zero bytes")

    planner = os.path.join(os.path.dirname(os.path.abspath(env.program)), "terminy")
    found = subprocess.run(["pgrep", "-f", "^" + planner], capture_output=True, text=True).stdout.split()
    # Journeys run side by side, other planners of the same build with them: this one works
    # in this journey's data folder.
    pids = [p for p in found if _cwd(p) == os.path.realpath(env.data)]
    if not pids:
        raise E2EError("no planner process beside the contact book")
    # The planner's window carries the title and the date the contact book asked for.
    wanted = "Fenwary " + day
    wait_until(lambda: wanted in planner_windows(int(pids[0])), timeout=20,
               what=lambda: "planner window %r (has %r)" % (wanted, planner_windows(int(pids[0]))))
    subprocess.run(["kill"] + pids)
    log("planner started:", pids)

    cf.end_with_koniec(app)
