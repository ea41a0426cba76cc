"""Every caption as the window manager receives it, byte for byte: the main window, the
history, the boxes, the windows without a caption (empty, not the program's name), Qt's own
print and font dialogs, and every file dialog of every window. On the way, Escape in the font
dialog cancels all of it, and the file dialog gives sizes and dates in Polish."""

import os
import time

from atspi_driver import journey, screenshot, wait_until
import cardfile_files as cf
import font_dialog
import wm

ENVELOPE = "Adresowanie kopert - profil domyślny"

def opened(app, pid, caption, window="Quorlin"):
    """Presses a button of the main window; the window that comes up."""
    before = wm.windows_of(pid)
    cf.press(app, caption, window=window)
    return wm.new_window(pid, before)


def file_dialog(app, pid, window, button, caption):
    """The file dialog a button of the window opens is named caption; then cancelled."""
    files = opened(app, pid, button, window=window)
    wm.expect_caption(files, caption, "the file dialog of %r" % button)
    app.answer(caption, "Anuluj")
    wm.wait_gone(files)


@journey
def main(env):
    # A voucher document the file dialog lists: 726 bytes, modified on 15 December 2026.
    document = os.path.join(env.data, "DOKUMENTY", "kp1.kpw")
    with open(document, "wb") as f:
        f.write(bytes(726))
    stamp = time.mktime((2026, 12, 15, 10, 30, 0, 0, 0, -1))
    os.utime(document, (stamp, stamp))
    env.allow_files("dokumenty/kp1.kpw")

    s = cf.launch(env)
    app = s.app
    pid = app.proc.pid
    main_window = wm.new_window(pid, {})
    wm.expect_caption(main_window, "Quorlin", "the main window")

    history = opened(app, pid, "Historia")
    wm.expect_caption(history, "Historia", "the history window")
    cf.press(app, "Powrót", window="Historia")
    wm.wait_gone(history)

    # A search that finds nothing answers in an "Informacja" box.
    search = app.edit("Wpisz szukane słowo i naciśnij Enter")
    before = wm.windows_of(pid)
    search.type_text("żadnego takiego\n", verify=False)
    box = wm.new_window(pid, before)
    wm.expect_caption(box, "Informacja", "the information box")
    wm.expect_above_and_active(box, main_window, "the information box")
    app.answer("Informacja", "OK")

    before = wm.windows_of(pid)
    cf.press(app, "Koniec")
    box = wm.new_window(pid, before)
    wm.expect_caption(box, "Pytanie", "the question box")
    app.answer("Pytanie", "Nie")

    # The company data and the maker's card have no caption at all.
    company = opened(app, pid, "O mnie")
    wm.expect_caption(company, "", "the company data window")
    cf.press(app, "Akceptuj")
    wm.wait_gone(company)
    env.allow_files("admini/firma.dat")

    before = wm.windows_of(pid)
    app.window("Quorlin").find(role="push button", pred=lambda n: "Quorlin" in n.name,
                               showing=True).mouse_click()
    card = wm.new_window(pid, before)
    wm.expect_caption(card, "", "the maker's card")
    cf.press(app, "Powrót")
    wm.wait_gone(card)

    printing = opened(app, pid, "Drukuj")
    wm.expect_caption(printing, "Drukuj", "the print dialog")
    app.answer("Drukuj", "Anuluj")

    # Escape in the font dialog, wherever the focus is in it, cancels the whole dialog.
    font_dialog.escape_cancels(app, env, opened(app, pid, "Czcionka"), "list")

    # Every file dialog of every window, Qt's own, named as the photograph's is, then cancelled.
    voucher = opened(app, pid, "Dokument Kp")
    wm.expect_caption(voucher, "Dokument Kp", "the voucher window")
    files = opened(app, pid, "Czytaj dokument", window="Dokument Kp")
    wm.expect_caption(files, "Otwórz", "the file dialog")
    dialog = app.window("Otwórz", role="dialog")
    wanted = {"726 bajty", "15.12.2026 10:30", "Nieznany typ"}

    def row_texts():
        return {n.name for n in dialog.find_all(showing=True) if n.name in wanted
                or n.name in ("726 bytes", "unknown")}
    wait_until(lambda: row_texts() >= wanted, what=lambda: "the file list to show %r (shows %r)" % (
        wanted, row_texts()))
    screenshot(os.path.join(env.artifacts, "file_dialog.png"))
    app.answer("Otwórz", "Anuluj")
    wm.wait_gone(files)
    file_dialog(app, pid, "Dokument Kp", "Zapisz dokument", "Zapisz jako")
    cf.press(app, "Powrót", window="Dokument Kp")
    wm.wait_gone(voucher)

    file_dialog(app, pid, "Quorlin", "Szukaj zdjęcia", "Otwórz")

    envelope = opened(app, pid, "Adresuj kopertę")
    wm.expect_caption(envelope, ENVELOPE, "the envelope window")
    for button, caption in (("Czytaj profil", "Otwórz"), ("Zapisz profil", "Zapisz jako"),
                            ("Dołącz obrazek", "Otwórz")):
        file_dialog(app, pid, ENVELOPE, button, caption)
    cf.press(app, "Koniec", window=ENVELOPE)
    app.answer("Pytanie", "Tak")
    wm.wait_gone(envelope)

    cf.end_with_koniec(app)
