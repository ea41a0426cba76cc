"""A store that cannot be read at start: the contacts cannot be changed, and ending the
program leaves the store and the counter as they were."""

import os

from atspi_driver import E2EError, dialog_text, journey, log, wait_until
import cardfile_files as cf
from atspi_driver import App

# What a start in the seed writes besides the contact files, and nothing else (no leftovers).
STARTUP_FILES = {cf.CONFIG, cf.COMPANY, cf.VERSION, cf.HISTORY, cf.NETWORK} | {
    os.path.join("Admini", name)
    for name in ["dane_kop_1.dat", "dane_kop_log_1.dat", "dane_kop_ori_1.dat", "dane_kop_for.dat"]}
SHORT_BOOK = cf.counted("000 A", 200)  # one list text: far shorter than the store's record


def files(env):
    return {os.path.relpath(os.path.join(d, f), env.data)
            for d, _, names in os.walk(env.data) for f in names}


def write(env, rel, data):
    with open(os.path.join(env.data, rel), "wb") as f:
        f.write(data)


@journey
def main(env):
    write(env, cf.BOOK, SHORT_BOOK)
    write(env, cf.COUNTER, (7).to_bytes(4, "little"))
    seeded = files(env)

    app = App.launch([os.path.abspath(env.program)], cwd=env.data)
    # The read error comes before the main window shows.
    box = wait_until(lambda: next((w for w in app.windows() if "100" in dialog_text(w)), None),
                     what=lambda: "the read error box (open: %s)" % [dialog_text(w) for w in app.windows()])
    log("error box:", dialog_text(box))
    box.find("OK", "push button").click()
    app.window_gone(box)
    app.window("Quorlin")
    cf.wait_items(app, [])

    for caption in ["Dodaj", "Zmień", "Usuń", "Zapisz kontakt"]:
        cf.press(app, caption)
        dlg = app.window("Informacja")
        text = dialog_text(dlg)
        if "nie zostały wczytane" not in text:
            raise E2EError("%s showed %r" % (caption, text))
        app.answer("Informacja", "OK")
        if any(w.name in ("Definiowanie kontaktu", "Modyfikacja kontaktu", "Pytanie")
               for w in app.windows()):
            raise E2EError("%s went on after its refusal" % caption)
        if cf.counter_value(env) != 7:
            raise E2EError("the counter reads %d after %s" % (cf.counter_value(env), caption))
    cf.wait_items(app, [])

    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.BOOK, SHORT_BOOK)
    cf.check_bytes(env, cf.COUNTER, (7).to_bytes(4, "little"))
    added = files(env) - seeded
    if added != STARTUP_FILES:
        raise E2EError("the run added %r, expected %r" % (sorted(added), sorted(STARTUP_FILES)))
