"""newsboard's card with pictures far larger than its box, served from 127.0.0.1: a baseline
picture of 100 megapixels and a progressive one of 16 megapixels show their top-left corner
at natural size; a progressive picture of 100 megapixels, whose coefficients alone would take
300 MB, is refused in the error box of a picture too large, and the window shows without it.
Each time the process's peak memory (VmHWM) stays under 120 MB.

The program counts as online only while a network interface other than loopback is up with
an address; on a machine without one the journey cannot run and is skipped.
"""

import os
import subprocess

from atspi_driver import App, E2EError, bound, dialog_text, journey, log, screenshot, wait_until
from maker_server import MakerServer
from newsboard_files import end_with_koniec, lines, near, pixel, skip_unless_online

PEAK_LIMIT_KB = 120 * 1024
CARD_DESCRIPTION = ["Quorlin Oprogramowanie", "Programy dla małych firm"]
ADDRESS_FIRST_LINE = "Copyright"  # the memo's design text, the maker's address block
RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 160, 0)
TOO_LARGE = "Obraz JPEG jest zbyt duży: "


def picture(path, width, height, progressive):
    """A JPEG made by libjpeg's cjpeg from rows streamed to it: red then blue in the rows the
    box shows first, green below, so its top-left corner has three colours."""
    band = bytes(RED) * 150 + bytes(BLUE) * (width - 150)
    rest = bytes(GREEN) * width
    cmd = ["cjpeg", "-quality", "75", "-outfile", path]
    if progressive:
        cmd[1:1] = ["-progressive"]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
    proc.stdin.write(b"P6\n%d %d\n255\n" % (width, height))
    for y in range(height):
        proc.stdin.write(band if y < 120 else rest)
    proc.stdin.close()
    if proc.wait(bound(60)) != 0:
        raise E2EError("cjpeg failed for %s" % path)
    log("%s: %d x %d, %s, %d bytes" % (os.path.basename(path), width, height,
                                       "progressive" if progressive else "baseline", os.path.getsize(path)))
    with open(path, "rb") as f:
        return f.read()


def peak_kb(pid):
    """The process's peak resident memory so far, and its CPU seconds."""
    with open("/proc/%d/status" % pid) as f:
        hwm = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return hwm, (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def check_peak(app, name):
    hwm, cpu = peak_kb(app.proc.pid)
    log("%s: peak memory %.1f MB, %.2f s of CPU" % (name, hwm / 1024, cpu))
    if hwm >= PEAK_LIMIT_KB:
        raise E2EError("%s: newsboard's peak memory %.1f MB, limit %d MB" % (name, hwm / 1024, PEAK_LIMIT_KB // 1024))


def check_corner(env, window, name):
    """The picture fills the box from its top-left corner, at natural size."""
    x, y, w, h = window.find("Obraz").extents()
    shot = screenshot(os.path.join(env.artifacts, name + ".png"))
    if not shot:
        raise E2EError("no screenshot of the window")
    for (px, py), want in [((x + 40, y + 60), RED), ((x + 200, y + 60), BLUE),
                           ((x + 40, y + 180), GREEN), ((x + w - 4, y + h - 4), GREEN)]:
        got = pixel(shot, px, py)
        log("%s: pixel %s at (%d, %d) of the box" % (name, got, px - x, py - y))
        if not near(got, want):
            raise E2EError("%s: the box shows %s at (%d, %d), expected %s" % (name, got, px - x, py - y, want))


def launch(env, server):
    return App.launch([os.path.abspath(env.program), "k"], cwd=env.data,
                      env=dict(QUORLIN_DOWNLOAD_SERVER=server.host))


@journey
def main(env):
    skip_unless_online()
    os.makedirs(env.artifacts, exist_ok=True)
    server = MakerServer({"/Tamrik/velmar.txt": lines(["http://www.quorlin.example/"]),
                          "/Tamrik/opis_firmy.txt": lines(CARD_DESCRIPTION)})

    for name, width, height in [("baseline-100mpx", 10000, 10000), ("progressive-16mpx", 4600, 3400)]:
        server.files["/Tamrik/foto.jpg"] = picture(os.path.join(env.run_dir, name + ".jpg"), width, height,
                                                   name.startswith("progressive"))
        app = launch(env, server)
        window = app.windows()[0]
        window.find("Opis", "text").wait_text(lambda t: t.splitlines() == CARD_DESCRIPTION)
        check_corner(env, window, name)
        check_peak(app, name)
        end_with_koniec(app, window, name)

    name = "progressive-100mpx"
    server.files["/Tamrik/foto.jpg"] = picture(os.path.join(env.run_dir, name + ".jpg"), 10000, 10000, True)
    del server.requests[:]
    app = launch(env, server)
    box = wait_until(lambda: next((w for w in app.windows() if TOO_LARGE in dialog_text(w)), None),
                     what=lambda: "the box of a picture too large (open: %s)" % [dialog_text(w) for w in app.windows()])
    text = dialog_text(box)
    log("error box:", text)
    expected = TOO_LARGE + os.path.join(env.data, "Admini", "foto.jpg")
    if expected not in text:
        raise E2EError("the error box reads %r, expected %r" % (text, expected))
    check_peak(app, name)
    screenshot(os.path.join(env.artifacts, name + "-box.png"))
    box.find("OK", "push button").click()
    app.window_gone(box)
    # The rest of the start is skipped: the memo keeps its design text, nothing more is asked for.
    memo = app.window().find("Opis", "text")
    memo.wait_text(lambda t: t.startswith(ADDRESS_FIRST_LINE))
    screenshot(os.path.join(env.artifacts, name + ".png"))
    if server.requests != ["/Tamrik/foto.jpg"]:
        raise E2EError("newsboard asked for %r after the refused picture" % server.requests)
    check_peak(app, name)
    end_with_koniec(app, app.window(), name)
