"""A photograph path naming a named pipe and a logo path naming a device: the contact book and
the envelope window open all the same, each after the error box of a bad picture."""

import os

from atspi_driver import App, E2EError, dialog_text, journey, log, wait_until
import cardfile_files as cf

LOGO = os.path.join("Admini", "dane_kop_log_1.dat")
BAD = "Nieprawidłowy obraz JPEG"


def write(env, rel, data):
    with open(os.path.join(env.data, rel), "wb") as f:
        f.write(data)


def acknowledge_bad_picture(app, path):
    box = wait_until(lambda: next((w for w in app.windows() if BAD in dialog_text(w)), None),
                     what=lambda: "the picture error box (open: %s)" % [
                         dialog_text(w) for w in app.windows()])
    text = dialog_text(box)
    log("error box:", text)
    if path not in text:
        raise E2EError("the box does not name %s: %r" % (path, text))
    box.find("OK", "push button").click()
    app.window_gone(box)


@journey
def main(env):
    pipe = os.path.join(env.data, "LOGO", "potok.jpg")
    env.allow_files("LOGO/potok.jpg")
    os.mkfifo(pipe)
    book = cf.book_bytes([{"ListText": "000 Alfa", "ContactId": "000", "imie": "Jan Alfa",
                           "PhotoPath": pipe}])
    write(env, cf.BOOK, book)
    write(env, cf.COUNTER, (1).to_bytes(4, "little"))
    write(env, LOGO, cf.counted("/dev/zero", 230) + bytes(12))

    # Before the main window: opening the pipe would wait for a writer for ever.
    app = App.launch([os.path.abspath(env.program)], cwd=env.data)
    acknowledge_bad_picture(app, pipe)
    app.window("Quorlin")
    cf.wait_items(app, ["000 Alfa"])
    app.edit("imię i nazwisko").wait_text("Jan Alfa")

    # Reading the device would never end.
    cf.press(app, "Adresuj kopertę", window="Quorlin")
    acknowledge_bad_picture(app, "/dev/zero")
    envelope = app.window("Adresowanie kopert - profil domyślny")
    envelope.find("lokalizacja obrazka", "text").wait_text("/dev/zero")
    envelope.find("Odbiorca 1", "text").wait_text("Jan Alfa")
    envelope.find("Koniec", "push button").click(mouse=True)
    app.answer("Pytanie", "Tak")
    wait_until(lambda: not envelope.showing, what="the envelope window to close")

    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.BOOK, book, cf.describe_book_offset)
