"""Koniec with a store that cannot be written: the error is shown, and the window, faded out
before the write, is back at full opacity with its contacts, so the user can end again."""

import os
import re
import subprocess

from atspi_driver import E2EError, bound, dialog_text, journey, log, wait_until
import cardfile_files as cf

FULL = 0xFFFFFFFF


def xprop(*args):
    return subprocess.run(["xprop"] + list(args), capture_output=True, text=True,
                          timeout=bound(10)).stdout


def client_windows(pid):
    """The managed X windows of the process, as the window manager lists them."""
    ids = re.findall(r"0x[0-9a-f]+", xprop("-root", "_NET_CLIENT_LIST").split("#")[-1])
    return [w for w in ids if re.search(r"_NET_WM_PID\(CARDINAL\) = %d\b" % pid,
                                        xprop("-id", w, "_NET_WM_PID"))]


def opacity(window):
    """_NET_WM_WINDOW_OPACITY of an X window; a window without it is opaque."""
    m = re.search(r"= (\d+)", xprop("-id", window, "_NET_WM_WINDOW_OPACITY"))
    return int(m.group(1)) if m else FULL


def viewable(window):
    out = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                         timeout=bound(10)).stdout
    return "IsViewable" in out


@journey
def main(env):
    app = cf.launch(env).app
    cf.press(app, "Dodaj")
    app.answer_input("Definiowanie kontaktu", "Alfa")
    cf.wait_items(app, ["000 Alfa"])
    book_before = cf.read(env, cf.BOOK)

    # No write bit on the store's folder: its write fails with code 5.
    notatki = os.path.join(env.data, "NOTATKI")
    os.chmod(notatki, 0o555)
    try:
        cf.press(app, "Koniec")
        app.answer("Pytanie", "Tak")
        box = app.window("Quorlin", role=("alert", "dialog"))
        text = dialog_text(box)
        if "5" not in text or "Velmar_nazwy_tematow.dat" not in text:
            raise E2EError("the error box reads %r" % text)
        box.find("OK", "push button").click()
        app.window_gone(box)
    finally:
        os.chmod(notatki, 0o755)
    if app.proc.poll() is not None:
        raise E2EError("the program ended although the store was not written")
    if cf.read(env, cf.BOOK) != book_before:
        raise E2EError("the failed write changed the store")

    windows = wait_until(lambda: client_windows(app.proc.pid), what="the main window's X window")
    if len(windows) != 1:
        raise E2EError("expected the main window alone, the program shows %s" % windows)
    main_window = windows[0]
    wait_until(lambda: opacity(main_window) == FULL,
               what=lambda: "full opacity (reads %#x of %#x)" % (opacity(main_window), FULL))
    if not viewable(main_window):
        raise E2EError("the main window is not shown after the failed end")
    cf.wait_items(app, ["000 Alfa"])
    log("window back at full opacity, still holding its contact")

    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.BOOK, cf.book_bytes([{"ListText": "000 Alfa", "ContactId": "000"}]),
                   cf.describe_book_offset)
