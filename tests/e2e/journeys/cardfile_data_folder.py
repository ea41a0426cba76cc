"""The contact book in a data folder its stored files cannot name as it is (argument: "ñ" or
"long"): two starts without an error box; "Historia", "Dokument Kp", "Dokument Kw", the text
editor and "Adresuj kopertę" work on the folder the program runs in, while "siec.dat" and
"vaulter_config.dat" keep the folder as their fields hold it."""

import os

from atspi_driver import E2EError, dialog_text, journey, log, screenshot, wait_until
import cardfile_files as cf
import data_folders

ENVELOPE_FILES = ["dane_kop_1.dat", "dane_kop_log_1.dat", "dane_kop_ori_1.dat", "dane_kop_for.dat"]


def start(env):
    """Starts the program; the main window must be all it shows. A box of the start-up comes
    before the main window and carries the program's caption too, so the two are told apart
    by the contact list."""
    app = cf.launch(env).app

    def shown():
        return [w for w in app.windows() if w.showing]

    def main_window_alone():
        windows = shown()
        return len(windows) == 1 and windows[0].exists("Lista kontaktów", "list")
    wait_until(main_window_alone, what=lambda: "the main window alone (shown: %s)" % [
        (w.name, dialog_text(w)) for w in shown()])
    return app


def expect_file(env, rel, size=None):
    path = os.path.join(env.data, rel)
    wait_until(lambda: os.path.isfile(path) and (size is None or os.path.getsize(path) == size),
               what="%s in the data folder" % rel)


def open_history(app, env, count):
    cf.press(app, "Historia", window="Quorlin")
    history = app.window("Historia")
    root = history.find(pred=lambda n: n.description == env.data, role="label")
    shown = env.data if len(env.data) <= 30 else env.data[-31:]
    if root.text != shown:
        raise E2EError("the history shows the data root as %r, expected %r" % (root.text, shown))
    history.find(count + " razy", "label")
    log("history: %s runs, data root %r" % (count, root.text))
    return history


@journey
def main(env):
    kind = env.args[0] if env.args else ""
    data_folders.move_data(env, kind)

    app = start(env)
    screenshot(os.path.join(env.artifacts, "cardfile_data_folder_%s_start.png" % kind))
    cf.check_bytes(env, cf.NETWORK, cf.network_bytes(env.data))
    cf.check_bytes(env, cf.CONFIG, cf.config_bytes(env.data))
    for name in ENVELOPE_FILES:
        expect_file(env, os.path.join("Admini", name))

    history = open_history(app, env, "")
    screenshot(os.path.join(env.artifacts, "cardfile_data_folder_%s_history.png" % kind))
    cf.leave(history)

    for kind_caption, counter in [("Dokument Kp", "nrkp.dat"), ("Dokument Kw", "nrkw.dat")]:
        cf.press(app, kind_caption, window="Quorlin")
        voucher = app.window(kind_caption)
        expect_file(env, os.path.join("DOKUMENTY", counter), 15)
        voucher.find("Edytor treści", "push button").click(mouse=True)
        editor = app.window("Edytor stałej treści")
        titles = "kptresc.dat" if counter == "nrkp.dat" else "kwtresc.dat"
        expect_file(env, os.path.join("DOKUMENTY", titles), 0)
        cf.leave(editor)
        cf.leave(voucher)
        log(kind_caption, "and its text editor worked in the data folder")

    cf.press(app, "Adresuj kopertę", window="Quorlin")
    envelope = app.window("Adresowanie kopert - profil domyślny")
    envelope.find("Koniec", "push button").click(mouse=True)
    app.answer("Pytanie", "Tak")
    wait_until(lambda: not envelope.showing, what="the envelope window to close")

    cf.end_with_koniec(app)
    if cf.history_count(env) != "1":
        raise E2EError("the first run is recorded as %r" % cf.history_count(env))

    # The second start reads the stored folder back.
    app = start(env)
    history = open_history(app, env, "1")
    cf.leave(history)
    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.NETWORK, cf.network_bytes(env.data))
