"""A default picture that cannot be decoded: every "Adresuj kopertę" shows the error and the
envelope window still opens, with the picture box kept and no picture held."""

import os

from atspi_driver import E2EError, dialog_text, journey, log, wait_until
import cardfile_files as cf

LOGO = os.path.join("Admini", "dane_kop_log_1.dat")
OPTIONS = os.path.join("Admini", "dane_kop_ori_1.dat")
CAPTION = "Adresowanie kopert - profil domyślny"


def dismiss_error(app):
    # The error box bears the program's name, as the main window does; it is the alert.
    box = app.window("Quorlin", role="alert")
    text = dialog_text(box)
    log("error box:", text)
    box.find(role="push button").click()
    app.window_gone(box)
    return text


@journey
def main(env):
    # Defaults that name a damaged picture, to be printed.
    picture = os.path.join(os.path.realpath(env.data), "LOGO", "zniszczony.jpg")
    env.allow_files("LOGO/zniszczony.jpg")
    with open(picture, "wb") as f:
        f.write(b"\xff\xd8\xff\xe0\x00\x10JFIF\x00 nothing of a picture follows")
    with open(os.path.join(env.data, LOGO), "wb") as f:
        f.write(cf.counted(picture, 230) + cf.counted("", 5) + cf.counted("", 5))
    with open(os.path.join(env.data, OPTIONS), "wb") as f:
        f.write(bytes([1, 1, 0]))
    logo_before = cf.read(env, LOGO)

    s = cf.launch(env)
    app = s.app
    for opening in (1, 2):
        cf.press(app, "Adresuj kopertę", window="Quorlin")
        text = dismiss_error(app)
        if "zniszczony.jpg" not in text:
            raise E2EError("the error box does not name the picture: %r" % text)
        envelope = app.window(CAPTION)
        wait_until(lambda: envelope.showing, what="the envelope window to show (opening %d)" % opening)
        envelope.find("lokalizacja obrazka", "text").wait_text(picture)
        box = envelope.find("drukuj obrazek", "check box")
        if not box.checked:
            raise E2EError("the ticked picture box of the defaults came back unticked")
        log("opening %d: the envelope window is open after the error" % opening)
        envelope.find("Koniec", "push button").click(mouse=True)
        app.answer("Pytanie", "Tak")
        wait_until(lambda: not envelope.showing, what="the envelope window to close")

    cf.check_bytes(env, LOGO, logo_before)
    cf.end_with_koniec(app)
