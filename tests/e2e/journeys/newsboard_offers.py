"""newsboard against the maker's server on 127.0.0.1: "d" shows the offer of the server's
list, "k" the maker's card, each with its downloaded picture and description; the link
buttons hand the downloaded links to the desktop's opener, and "Koniec" ends the program.
Every download stays in Admini byte for byte as the server sent it.

From a server that sends every file steadily just above the download's low-speed limit, the
start ends silently once its 30 seconds are up, though each file alone would come well within
the bound of one download.

The program counts as online only while a network interface other than loopback is up with
an address; on a machine without one the journey cannot run and is skipped.
"""

import os
import subprocess
import time

from atspi_driver import App, E2EError, journey, log, screenshot
from desktop_opener import DesktopOpener
import cardfile_files as cf
from maker_server import TIME_FACTOR, MakerServer
from newsboard_files import end_with_koniec, lines, near, pixel, skip_unless_online

OFFER = "Żurawie 2026"
PAGE_LINK = "https://sklep.example/oferta wiosenna"
MAIL_LINK = "mailto:biuro@sklep.example?subject=Żurawie"
OFFER_DESCRIPTION = ["Żurawie wieżowe na wiosnę", "Rabat 10% do końca maja"]
CARD_LINK = "http://www.quorlin.example/o-nas"
CARD_DESCRIPTION = ["Quorlin Oprogramowanie", "Programy dla małych firm"]

RED, BLUE, GREEN, YELLOW = (255, 0, 0), (0, 0, 255), (0, 160, 0), (255, 255, 0)


def picture(path, left, right):
    """A JPEG of 240 x 180 pixels, its left half in one colour and its right half in another."""
    colour = "rgb(%d,%d,%d)"
    subprocess.run(["convert", "-size", "120x180", "xc:" + colour % left, "-size", "120x180",
                    "xc:" + colour % right, "+append", "-quality", "95", path], check=True)
    with open(path, "rb") as f:
        return f.read()


def check_picture(env, window, name, left, right):
    """The picture stands at its natural size from the top-left corner of the picture box."""
    box = window.find("Obraz")
    x, y, w, h = box.extents()
    shot = screenshot(os.path.join(env.artifacts, name + ".png"))
    if not shot:
        raise E2EError("no screenshot of the window")
    spots = [((x + 40, y + 90), left, "in its left half"),
             ((x + 200, y + 90), right, "in its right half"),
             ((x + 270, y + 90), None, "to the right of it"),
             ((x + 60, y + 205), None, "below it")]
    for (px, py), want, where in spots:
        got = pixel(shot, px, py)
        log("%s: pixel %s %s" % (name, got, where))
        if want is not None and not near(got, want):
            raise E2EError("%s: the picture shows %s %s, expected %s" % (name, got, where, want))
        if want is None and (near(got, left) or near(got, right)):
            raise E2EError("%s: the picture's colour %s %s: stretched?" % (name, got, where))


def run(env, server, opener, mode, description, clicks, picture_colours):
    app = App.launch([os.path.abspath(env.program), mode], cwd=env.data,
                     env=dict(opener.env(), QUORLIN_DOWNLOAD_SERVER=server.host))
    window = app.windows()[0]
    memo = window.find("Opis", "text")
    memo.wait_text(lambda t: t.splitlines() == description)
    log("%s: description %r" % (mode, memo.text))
    check_picture(env, window, "newsboard-" + mode, *picture_colours)
    # A button that opens nothing is followed by one that does: its address comes next.
    expected = opener.opened()
    for button, url in clicks:
        window.find(button, "push button").click(mouse=True)
        if url is None:
            log("%s: %r, which has nothing to open" % (mode, button))
            continue
        expected.append(url)
        opener.wait_opened(expected)
        log("%s: %r handed %r to the opener" % (mode, button, url))
    end_with_koniec(app, window, mode)


def slow_start(env, files):
    """Each file takes 12 s at 1200 bytes a second: the list and the picture come within the
    start's 30 s, the link file would end at 36 s and is cut off, the description is never
    asked for. Nothing is shown; the program ends with code 0 as after a failed download."""
    rate, start_s = 1200, 30
    files = dict(files)
    # The one offer in all 200 places of the list, so its padding names no other.
    files["/Tamrik/Reklama/nazwy.txt"] = lines([OFFER] * 200)
    # Empty lines behind the texts, zero bytes behind the picture's end.
    padded = {path: body.ljust(12 * rate, b"\n" if path.endswith(".txt") else b"\0")
              for path, body in files.items()}
    server = MakerServer(padded, rate=rate)
    limit = start_s + 10 * TIME_FACTOR
    started = time.monotonic()
    try:
        rc = subprocess.run([os.path.abspath(env.program), "d"], cwd=env.data, timeout=limit,
                            env=dict(os.environ, QUORLIN_DOWNLOAD_SERVER=server.host)).returncode
        served = server.answers()
    except subprocess.TimeoutExpired:
        raise E2EError("newsboard d still running after %.0f s against a slow server" % limit)
    finally:
        server.close()
    log("slow server: newsboard d ended with %s after %.1f s, having asked for %r"
        % (rc, time.monotonic() - started, server.requests))
    if rc != 0:
        raise E2EError("newsboard d ended with %s against a slow server" % rc)
    # By the server's clock: the answers together lasted the start's bound, the last one cut off.
    spent = sum(seconds for _, seconds, _ in served)
    if spent > start_s + 2 * TIME_FACTOR or served[-1][2]:
        raise E2EError("a slow server served newsboard d for %.1f s: %r" % (spent, served))
    asked = list(files)[:3]
    if server.requests != asked:
        raise E2EError("newsboard d asked a slow server for %r, expected %r" % (server.requests, asked))
    for path in asked[:2]:
        cf.check_bytes(env, os.path.join("Admini", path.rsplit("/", 1)[-1]), padded[path])
    link = os.path.join("Admini", asked[2].rsplit("/", 1)[-1])
    if os.path.exists(os.path.join(env.data, link)):
        raise E2EError("%s was written though its download was cut off" % link)
    log("the start ended silently at its bound, keeping the files that came whole")


@journey
def main(env):
    skip_unless_online()
    os.makedirs(env.artifacts, exist_ok=True)
    server = MakerServer()
    offer_jpg = picture(os.path.join(env.run_dir, "offer.jpg"), RED, BLUE)
    card_jpg = picture(os.path.join(env.run_dir, "card.jpg"), GREEN, YELLOW)
    offer = {
        "/Tamrik/Reklama/nazwy.txt": lines([OFFER]),
        "/Tamrik/Reklama/%s.jpg" % OFFER: offer_jpg,
        "/Tamrik/Reklama/velmar_%s.txt" % OFFER: lines([PAGE_LINK, MAIL_LINK]),
        "/Tamrik/Reklama/opis_%s.txt" % OFFER: lines(OFFER_DESCRIPTION),
    }
    card = {
        "/Tamrik/foto.jpg": card_jpg,
        "/Tamrik/velmar.txt": lines([CARD_LINK]),
        "/Tamrik/opis_firmy.txt": lines(CARD_DESCRIPTION),
    }
    server.files.update(offer)
    server.files.update(card)

    opener = DesktopOpener(env)
    run(env, server, opener, "d", OFFER_DESCRIPTION,
        [("Odwiedź stronę autora", "https://sklep.example/oferta%20wiosenna"),
         ("Wyślij wiadomość", "mailto:biuro@sklep.example?subject=%C5%BBurawie")],
        (RED, BLUE))
    if server.requests != list(offer):
        raise E2EError("newsboard d asked for %r, expected %r" % (server.requests, list(offer)))

    # The card's link file has one line: the mail button has nothing to open.
    del server.requests[:]
    run(env, server, opener, "k", CARD_DESCRIPTION,
        [("Odwiedź stronę autora", CARD_LINK), ("Wyślij wiadomość", None),
         ("Odwiedź stronę autora", CARD_LINK)],
        (GREEN, YELLOW))
    if server.requests != list(card):
        raise E2EError("newsboard k asked for %r, expected %r" % (server.requests, list(card)))

    for path, body in list(offer.items()) + list(card.items()):
        local = os.path.join("Admini", path.rsplit("/", 1)[-1])
        cf.check_bytes(env, local, body)
    log("Admini holds every download as the server sent it")

    for path in offer:
        os.remove(os.path.join(env.data, "Admini", path.rsplit("/", 1)[-1]))
    slow_start(env, offer)
