"""The window manager's close box and Alt+F4 on the contact book's windows that have no close
box of their own: each does what the window's own leave button does, question and writes
included. The main window keeps its close box and asks before it ends."""

from atspi_driver import E2EError, journey, log, wait_until
import cardfile_files as cf
import wm

FORM = "Admini/dane_kop_for.dat"
FIXED_TEXTS = "DOKUMENTY/kptresc.dat"


def opened(app, pid, caption, window=None):
    """Presses caption and returns the X window that it opened."""
    before = wm.windows_of(pid)
    cf.press(app, caption, window=window)
    wid = wm.new_window(pid, before)
    wm.expect_close_box(wid, False, "the window of %r" % caption)
    return wid


def closed_by(wid, how):
    how(wid)
    wm.wait_gone(wid)


@journey
def main(env):
    s = cf.launch(env)
    app = s.app
    pid = app.proc.pid
    main_window = wm.new_window(pid, {})
    wm.expect_close_box(main_window, True, "the main window")

    # Company data: the close box is "Rezygnuj", nothing typed is stored.
    company = opened(app, pid, "O mnie")
    stored = cf.read(env, cf.COMPANY)
    app.edit("Moje dane 1").type_text("Firma niezapisana")
    closed_by(company, wm.close_box)
    wait_until(lambda: not app.find_all("Moje dane 1", "text", showing=True),
               what="the company lines to close")
    cf.check_bytes(env, cf.COMPANY, stored)
    company = opened(app, pid, "O mnie")
    app.edit("Moje dane 1").wait_text("")
    closed_by(company, wm.alt_f4)
    cf.check_bytes(env, cf.COMPANY, stored)
    log("company data: close box and Alt+F4 dropped the typed line")

    # The voucher window and its text editor: Alt+F4 in the editor is "Powrót", which writes.
    voucher = opened(app, pid, "Dokument Kp", window="Quorlin")
    editor = opened(app, pid, "Edytor treści")
    text = "Zaliczka na poczet usługi"
    app.edit("Notatnik").type_text(text)
    closed_by(editor, wm.alt_f4)
    cf.wait_bytes(env, FIXED_TEXTS, text.encode("cp1250"))
    log("text editor: Alt+F4 wrote the typed text")
    closed_by(voucher, wm.close_box)
    wait_until(lambda: not app.find_all("Edytor treści", "push button", showing=True),
               what="the voucher window to close")

    # Envelope window: "Koniec" with its question, both answers.
    envelope = opened(app, pid, "Adresuj kopertę", window="Quorlin")
    blank = cf.read(env, FORM)
    form = app.edit("Forma")
    form.type_text("Szanowny Panie")
    wm.close_box(envelope)
    question = app.window("Pytanie")
    question.find("Koniec pracy ?", "label")
    app.answer("Pytanie", "Nie")
    if not wm.managed(envelope) or not form.showing:
        raise E2EError("the envelope window closed although the answer was No")
    cf.check_bytes(env, FORM, blank)
    wm.alt_f4(envelope)
    app.window("Pytanie").find("Koniec pracy ?", "label")
    app.answer("Pytanie", "Tak")
    wm.wait_gone(envelope)
    cf.wait_bytes(env, FORM, cf.counted("Szanowny Panie", 20))
    log("envelope window: asked twice, stayed on No, wrote the form of address on Yes")

    # History and administrator tools: "Powrót".
    closed_by(opened(app, pid, "Historia"), wm.alt_f4)
    closed_by(opened(app, pid, "Narzędzia"), wm.close_box)

    # The main window's own close box asks, and ends the program on Yes.
    wm.close_box(main_window)
    app.window("Pytanie").find("Koniec pracy ?", "label")
    app.answer("Pytanie", "Tak")
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("the program exited with %s after its close box" % rc)
