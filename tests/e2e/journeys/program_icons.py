"""Each program's window shows the window manager its own icon, data/icons/NAME.svg: the
contact book, the planner beside it, the tip of the day and the news window (its files from a
server on 127.0.0.1). Read as a task bar reads it, from the X window's _NET_WM_ICON, and held
against the SVG drawn by another renderer (librsvg); openbox puts a default icon of its
own there for a window that has none."""

import os
import subprocess

from atspi_driver import App, E2EError, bound, journey, log
from maker_server import MakerServer, maker_card
import wm

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")


def icon_images(wid):
    """[(width, height, [argb, ...]), ...] of the window's _NET_WM_ICON."""
    out = subprocess.run(["xprop", "-id", "%#x" % wid, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True, timeout=bound(10)).stdout
    if "=" not in out:
        raise E2EError("window %#x has no icon: %r" % (wid, out.strip()))
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    images = []
    while len(values) >= 2:
        w, h = values[0], values[1]
        images.append((w, h, values[2:2 + w * h]))
        values = values[2 + w * h:]
    return images


def rendered(svg, size):
    """The SVG as librsvg draws it: size x size RGBA bytes. (ImageMagick's own SVG coder, which
    some installations use in place of librsvg, draws these fills black.)"""
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", svg],
                         capture_output=True, timeout=bound(30), check=True).stdout
    return subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                          capture_output=True, timeout=bound(30), check=True).stdout


def on_white(r, g, b, a):
    return [(c * a + 255 * (255 - a)) // 255 for c in (r, g, b)]


def check_icon(program, images):
    """The window's 32 x 32 image is the program's SVG, within anti-aliasing."""
    sizes = [(i[0], i[1]) for i in images]
    image = [i for i in images if (i[0], i[1]) == (32, 32)]
    if not image or len(image[0][2]) != 32 * 32:
        raise E2EError("%s: no 32 x 32 icon among %r" % (program, sizes))
    want = rendered(os.path.join(TOP, "data", "icons", program + ".svg"), 32)
    diff = 0
    for k, p in enumerate(image[0][2]):
        shown = on_white((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)
        drawn = on_white(*want[4 * k:4 * k + 4])
        diff += sum(abs(x - y) for x, y in zip(shown, drawn))
    mean = diff / (32 * 32 * 3)
    log("%s: icon sizes %r, 32 x 32 differs from its SVG by %.1f on average" % (program, sizes, mean))
    if mean > 12:
        raise E2EError("%s: the window's icon is not data/icons/%s.svg" % (program, program))


def icon_of(argv, cwd, program, env=None):
    app = App.launch(argv, cwd=cwd, env=env)
    try:
        wids = wm.windows_of(app.proc.pid)
        if not wids:
            raise E2EError("%s: no managed window" % program)
        check_icon(program, icon_images(sorted(wids)[0]))
    finally:
        app.close()


@journey
def main(env):
    folder = os.path.dirname(os.path.abspath(env.program))
    server = MakerServer(maker_card())
    try:
        icon_of([os.path.abspath(env.program)], env.data, "cardfile")
        icon_of([os.path.join(folder, "terminy"), "Fenwary"], env.data, "terminy")
        icon_of([os.path.join(folder, "uwaga")], env.data, "uwaga")
        icon_of([os.path.join(folder, "newsboard"), "k"], env.data, "newsboard",
                env={"QUORLIN_DOWNLOAD_SERVER": server.host})
    finally:
        server.close()
