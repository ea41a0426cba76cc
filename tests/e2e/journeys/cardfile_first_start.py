"""First start in a fresh folder: every file the program creates, then the close box."""

import os

from atspi_driver import E2EError, journey, log
import cardfile_files as cf


@journey
def main(env):
    s = cf.launch(env)
    app = s.app

    # QDir::currentPath() is getcwd(), which resolves links; the launcher's path may not.
    given = os.path.abspath(env.data)
    real = os.path.realpath(env.data)
    config = cf.read(env, cf.CONFIG)
    if config == cf.config_bytes(given):
        datadir = given
    elif config == cf.config_bytes(real):
        datadir = real
    else:
        cf.check_bytes(env, cf.CONFIG, cf.config_bytes(given))
    log("data folder as the program wrote it:", datadir,
        "(the launcher's path)" if datadir == given else "(the resolved path)")

    cf.check_bytes(env, cf.NETWORK, cf.network_bytes(datadir))
    cf.check_bytes(env, cf.BOOK, bytes(cf.BOOK_SIZE), cf.describe_book_offset)
    cf.check_bytes(env, cf.COUNTER, bytes(4))
    cf.check_bytes(env, cf.COMPANY, bytes(306))
    cf.check_bytes(env, cf.VERSION, cf.counted("27.01", 10))
    cf.check_bytes(env, cf.HISTORY, bytes(79))

    if cf.list_items(app):
        raise E2EError("the list of a new store shows %r" % cf.list_items(app))
    cf.wait_card(app, [""] * 10)
    if app.edit("Wpisz szukane słowo i naciśnij Enter").text:
        raise E2EError("the search edit is not empty")

    book_path = os.path.join(env.data, cf.BOOK)
    before = os.stat(book_path).st_mtime_ns

    # The close box: the window manager's alt+F4 on the active main window.
    main_window = app.window("Quorlin")
    app.edit("imię i nazwisko").focus()
    main_window.key("alt+F4")
    dlg = app.window("Pytanie")
    dlg.find("Koniec pracy ?", "label")
    app.answer("Pytanie", "Tak")
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("the program exited with %s after the close box" % rc)

    # The close box saves the store (rewritten, still empty) but records no run.
    if os.stat(book_path).st_mtime_ns == before:
        raise E2EError("the close box did not write the store")
    cf.check_bytes(env, cf.BOOK, bytes(cf.BOOK_SIZE), cf.describe_book_offset)
    cf.check_bytes(env, cf.HISTORY, bytes(79))
    cf.check_bytes(env, cf.COUNTER, bytes(4))
