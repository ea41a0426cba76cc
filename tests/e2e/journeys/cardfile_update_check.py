"""The update check against a download server on this machine: a note of 60000 characters
shows a box that stays on the screen, a version file of a megabyte is refused, and a server
sending steadily just above the download's low-speed limit gets the failed check's box within
the bound of one download."""

import os
import re
import subprocess
import time

from atspi_driver import App, E2EError, journey, log, screenshot, wait_until
import cardfile_files as cf
from maker_server import TIME_FACTOR, MakerServer
from newsboard_files import skip_unless_online


def screen_size():
    out = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    return (int(re.search(r"Width: (\d+)", out).group(1)), int(re.search(r"Height: (\d+)", out).group(1)))


def check_update(app, tools, timeout=30):
    tools.find("Sprawdź aktualizację", "push button").click(mouse=True)
    return app.window("Informacja", timeout=timeout)


@journey
def main(env):
    skip_unless_online()
    for name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"):
        os.environ.pop(name, None)
    version = "/Tamrik/27.txt"
    server = MakerServer({version: b"0.0\r\nd\r\n" + b"x" * 60000 + b"\r\n"})

    app = App.launch([os.path.abspath(env.program)], cwd=env.data,
                     env={"QUORLIN_DOWNLOAD_SERVER": server.host})
    app.window("Quorlin")
    cf.press(app, "Narzędzia", window="Quorlin")
    tools = app.window("Narzędzia administratora")

    box = check_update(app, tools)
    label = wait_until(lambda: next((n for n in box.find_all(role="label")
                                     if n.text.startswith("Na stronie")), None),
                       what="the update message")
    text = label.text
    log("message of %d characters: %r" % (len(text), text))
    if not re.fullmatch(r"Na stronie \S+ znajduję się nowa, płatna aktualizacja programu\.\s"
                        r"Pobierz aktualną wersje programu x+", text):
        raise E2EError("unexpected message %r" % text)
    if len(text) > 200:
        raise E2EError("the message holds %d characters" % len(text))
    width, height = screen_size()
    x, y, w, h = box.extents()
    shot = screenshot(os.path.join(env.artifacts, "update_message.png"))
    log("box at %d,%d size %dx%d on a %dx%d screen; %s" % (x, y, w, h, width, height, shot))
    if x < 0 or y < 0 or x + w > width or y + h > height:
        raise E2EError("the box at %d,%d size %dx%d runs off the %dx%d screen" % (x, y, w, h, width, height))
    app.answer("Informacja", "OK")

    kept = cf.read(env, os.path.join("Admini", "27.txt"))
    server.files[version] = b"0.0\r\nd\r\n" + b"y" * (1024 * 1024) + b"\r\n"
    box = check_update(app, tools)
    box.find("Brak informacji o nowych wersjach tego programu.", "label")
    app.answer("Informacja", "OK")
    cf.check_bytes(env, os.path.join("Admini", "27.txt"), kept)
    log("a megabyte is refused and the last file kept")

    # Within the limit, yet 34 s at 1200 bytes a second: the program does not answer while it
    # downloads, so the bound of one download is all the user waits.
    server.files[version] = b"0.0\r\nd\r\n" + b"z" * 40000 + b"\r\n"
    server.rate = 1200
    bound = 15 + 10 * TIME_FACTOR
    started = time.monotonic()
    box = check_update(app, tools, timeout=bound + 5)
    box.find("Brak informacji o nowych wersjach tego programu.", "label")
    took = time.monotonic() - started
    log("a slow server: the failed check's box after %.1f s" % took)
    if took > bound:
        raise E2EError("the update check held the program %.1f s against a slow server" % took)
    # By the server's clock, which the machine's load hardly moves: the program hung up at
    # its bound, long before the file's 34 s.
    path, seconds, whole = server.answers()[-1]
    if path != version or whole or seconds > 15 + 2 * TIME_FACTOR:
        raise E2EError("the slow version file was served for %.1f s (%s)" % (
            seconds, "whole" if whole else "cut off"))
    app.answer("Informacja", "OK")
    cf.check_bytes(env, os.path.join("Admini", "27.txt"), kept)

    cf.press(app, "Powrót", window="Narzędzia administratora")
    wait_until(lambda: not tools.showing, what="the tools window to close")
    cf.end_with_koniec(app)
    server.close()
