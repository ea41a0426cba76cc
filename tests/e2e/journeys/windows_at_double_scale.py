"""At twice the scale on a 1920 x 1080 screen (the journey's CMake entry sets the screen),
every window of the four programs keeps its frame's corner, title bar and all, on the
screen's work area, and is centred where it fits, as openbox places it: the contact book
with each of its windows, the planner, the tip of the day and the news window."""

import os

from atspi_driver import App, E2EError, journey, log, screenshot, wait_until
from maker_server import MakerServer, maker_card
import wm

SCALE = {"QT_SCALE_FACTOR": "2"}


def expect_placed(env, wid, what, centred=True):
    """The frame's corner on the work area; the frame centred on it where it fits (a box
    stands over its own window instead)."""
    ax, ay, aw, ah = wm.work_area()

    def placement():
        f = wm.frame(wid)
        return f if f and ax <= f[0] < ax + aw and ay <= f[1] < ay + ah else None
    try:
        x, y, w, h = wait_until(placement, what="%s framed on the screen" % what)
    except E2EError:
        screenshot(os.path.join(env.artifacts, "off-screen.png"))
        raise E2EError("%s: frame %r, work area %r" % (what, wm.frame(wid), wm.work_area()))
    # Centring puts the client's centre there; the frame adds a title bar and borders.
    tolerance = 40
    for start, size, area_start, area_size, axis in ((x, w, ax, aw, "across"),
                                                     (y, h, ay, ah, "down")):
        if centred and size <= area_size:
            off = (start + size / 2) - (area_start + area_size / 2)
            if abs(off) > tolerance:
                raise E2EError("%s is %+d px off the centre %s (frame %r, work area %r)" % (
                    what, off, axis, (x, y, w, h), (ax, ay, aw, ah)))
    log("%s: frame %r on the work area %r" % (what, (x, y, w, h), (ax, ay, aw, ah)))


def opened(env, app, pid, caption, what, window=None):
    before = wm.windows_of(pid)
    # The Press action: a button may be past the screen's edge, out of the mouse's reach.
    app.click(caption, window=window)
    wid = wm.new_window(pid, before)
    expect_placed(env, wid, what)
    return wid


def closed(app, wid, answer=None):
    wm.close_box(wid)
    if answer:
        app.answer("Pytanie", answer)
    wm.wait_gone(wid)


def alone(env, argv, what, extra=None):
    app = App.launch(argv, cwd=env.data, env=dict(SCALE, **(extra or {})))
    try:
        wids = wait_until(lambda: wm.windows_of(app.proc.pid), what="a window of " + what)
        expect_placed(env, sorted(wids)[0], what)
    finally:
        app.close()


@journey
def main(env):
    folder = os.path.dirname(os.path.abspath(env.program))
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=SCALE)
    pid = app.proc.pid
    main_window = wm.new_window(pid, {})
    expect_placed(env, main_window, "the main window")
    screenshot(os.path.join(env.artifacts, "main-window.png"))

    closed(app, opened(env, app, pid, "Historia", "the history"))
    closed(app, opened(env, app, pid, "O mnie", "the company data"))
    closed(app, opened(env, app, pid, "Narzędzia", "the administrator tools"))
    voucher = opened(env, app, pid, "Dokument Kp", "the KP voucher", window="Quorlin")
    closed(app, opened(env, app, pid, "Edytor treści", "the text editor"))
    closed(app, voucher)
    closed(app, opened(env, app, pid, "Dokument Kw", "the KW voucher", window="Quorlin"))
    envelope = opened(env, app, pid, "Adresuj kopertę", "the envelope window", window="Quorlin")
    screenshot(os.path.join(env.artifacts, "envelope.png"))
    closed(app, envelope, answer="Tak")
    env.allow_files("admini/dane_kop_*.dat", "dokumenty/kptresc.dat", "dokumenty/kwtresc.dat")

    before = wm.windows_of(pid)
    wm.close_box(main_window)
    box = wm.new_window(pid, before)
    expect_placed(env, box, "the question at the end", centred=False)
    app.answer("Pytanie", "Nie")
    app.close()

    alone(env, [os.path.join(folder, "terminy"), "Fenwary"], "the planner")
    alone(env, [os.path.join(folder, "uwaga")], "the tip of the day")
    server = MakerServer(maker_card())
    try:
        alone(env, [os.path.join(folder, "newsboard"), "k"], "the news window",
              {"QUORLIN_DOWNLOAD_SERVER": server.host})
    finally:
        server.close()
