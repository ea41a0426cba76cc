"""The planner under the window manager's close box and Alt+F4: "Zamknij" as its own button
does it, the window fading out step by step, then the program ending; nothing is saved."""

import os
import time

from atspi_driver import App, E2EError, journey, log
import wm
from xrecord import PropertyRecorder

DAY_SIZE = 38592
# The fade as the X server receives it: opacity 250/255 down to 10/255 in steps of 5 (full
# opacity, the start, is no property at all), each a 32-bit fraction of 0xFFFFFFFF.
FADE = list(range(250, 9, -5))


def run_planner(env, close):
    day = time.strftime("%Y-%m-%d")
    path = os.path.join(env.data, "TERMINARZ", day + ".dat")
    app = App.launch([os.path.abspath(env.program), "Fenwary"], cwd=env.data)
    app.window("Fenwary " + day)
    window = wm.new_window(app.proc.pid, {})
    wm.expect_close_box(window, False, "the planner")
    if open(path, "rb").read() != bytes(DAY_SIZE):
        raise E2EError("the planner did not start on an empty day file")

    recorder = PropertyRecorder("_NET_WM_WINDOW_OPACITY")
    try:
        close(window)
        rc = app.wait_exit()
    finally:
        changes = recorder.stop()
    if rc != 0:
        raise E2EError("the planner exited with %s" % rc)
    steps = [round(values[0] / 0xFFFFFFFF * 255) for wid, values in changes if wid == window and values]
    if steps != FADE:
        raise E2EError("the window went through opacities %r, expected the fade %r" % (steps, FADE))
    if open(path, "rb").read() != bytes(DAY_SIZE):
        raise E2EError("the day file changed")
    log("faded out in %d steps and ended" % len(steps))


@journey
def main(env):
    run_planner(env, wm.close_box)
    run_planner(env, wm.alt_f4)
