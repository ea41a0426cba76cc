"""A help panel shown over a window: the keyboard reaches nothing under it. Tab after Tab with
letters typed between, and a click on the panel where a field lies beneath, change no field;
when the panel closes the focus is back in the field it was in. The window is the journey's
argument: the main window ("Info"), the voucher window or the envelope window ("Pomoc")."""

import os

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

from atspi_driver import E2EError, Node, journey, log, press_keys, screenshot, wait_until
import cardfile_files as cf
from grid_cells import type_into_cell

CONTACT = ["Jan Kowalski", "Kowalski i Syn", "ul. Polna 1", "00-950 Warszawa", "22 111 22 33",
           "22 111 22 34", "601 111 222", "jan@kowalski.pl", "www.kowalski.pl", "jkowalski"]
ENVELOPE = "Adresowanie kopert - profil domyślny"

# window: (the main window's button that opens it, its caption, the button that shows the
# help, the panel's button that hides it, the field the focus is in before)
WINDOWS = {
    "main": (None, "Quorlin", "Info", "Zamknij", "ulica"),
    "voucher": ("Dokument Kp", "Dokument Kp", "Pomoc", "Koniec pomocy", "Tytułem i kwoty"),
    "envelope": ("Adresuj kopertę", ENVELOPE, "Pomoc", "Powrót", "Odbiorca 3"),
}
TABS = 40
LETTERS = "qzx"


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def inside(node, panel):
    acc = node.acc
    while acc is not None:
        if acc == panel.acc:
            return True
        acc = acc.parent
    return False


def fields(window):
    """{(role, name, index among its likes): (text, extents)} of every edit and grid cell."""
    out = {}
    for n in window.find_all(role=("text", "table cell"), showing=True):
        key = (n.role, n.name if n.role == "text" else "", n.acc.getIndexInParent())
        out[key] = (n.text, n.extents())
    return out


def focused(window):
    """The control with the keyboard focus. The current item of a list or grid reads focused
    whether or not its view has the focus, so it counts only with its view."""
    def has_focus(n):
        if not n.has_state(pyatspi.STATE_FOCUSED):
            return False
        return n.role not in ("list item", "table cell") or n.acc.parent.getState().contains(
            pyatspi.STATE_FOCUSED)
    found = window.find_all(pred=has_focus)
    return found[0] if found else None


def tab(window, last, what):
    """Presses Tab; the node the focus moved to from last."""
    press_keys("Tab")

    def moved():
        now = focused(window)
        return now if now is not None and (last is None or now.acc != last.acc) else None
    return wait_until(moved, what=lambda: "%s to move the focus (on %r)" % (what, focused(window)))


@journey
def main(env):
    which = env.args[0]
    opener, caption, show, hide, field = WINDOWS[which]
    book = cf.book_bytes([dict({"ListText": "000 Kowalski Jan", "ContactId": "000"},
                               **dict(zip(cf.BOOK_FIELDS[2:12], CONTACT)))])
    with open(os.path.join(env.data, cf.BOOK), "wb") as f:
        f.write(book)
    app = cf.launch(env).app
    cf.wait_card(app, CONTACT)
    if opener:
        cf.press(app, opener, window="Quorlin")
    window = app.window(caption)
    wait_until(lambda: window.showing, what="the window %r to show" % caption)

    if which == "voucher":
        table = window.find(field, "table")
        type_into_cell(table, 0, 0, "Naprawa")
        start = table
    else:
        start = window.find(field, "text").focus()
    before = fields(window)

    cf.press(app, show, window=caption)
    close = window.find(hide, "push button", showing=True)
    panel = Node(close.acc.parent, app)
    area = panel.extents()
    screenshot(os.path.join(env.artifacts, "%s_help.png" % which))
    under = [k for k, (_, extents) in before.items() if overlaps(extents, area)]
    if not under:
        raise E2EError("no field lies under the help panel at %r" % (area,))
    log("%d fields under the panel" % len(under))

    # A click on the panel where the field lies beneath it, then letters.
    fx, fy, fw, fh = before[under[0]][1]
    Atspi.generate_mouse_event(fx + fw // 2, fy + fh // 2, "b1c")
    for ch in LETTERS:
        press_keys(ch)

    # Tab after Tab: the focus goes round what is beside the panel or on it, never under it.
    last = focused(window)
    for k in range(TABS):
        last = tab(window, last, "Tab %d" % (k + 1))
        if not inside(last, panel) and overlaps(last.extents(), area):
            raise E2EError("Tab %d reached %r under the help panel" % (k + 1, last))
        for ch in LETTERS:
            press_keys(ch)

    # On to the panel's button and close it from the keyboard: the keys before it are all in.
    for k in range(TABS):
        if last.acc == close.acc:
            break
        last = tab(window, last, "Tab %d to the panel's button" % (k + 1))
    press_keys("space")
    wait_until(lambda: not close.showing, what="the help panel to close")

    after = fields(window)
    changed = [(k, before[k][0], after.get(k, ("(gone)",))[0]) for k in under
               if after.get(k, (None,))[0] != before[k][0]]
    if changed:
        raise E2EError("typing under the help panel changed %r" % changed)
    wait_until(lambda: start.has_state(pyatspi.STATE_FOCUSED),
               what=lambda: "the focus back on %r (is on %r)" % (start, focused(window)))
    log("the focus is back on %r" % start)

    if which == "main":
        # The card as it stood is what "Zapisz kontakt" keeps.
        cf.press(app, "Zapisz kontakt")
    elif which == "voucher":
        cf.press(app, "Powrót", window=caption)
    else:
        cf.press(app, "Koniec", window=caption)
        app.answer("Pytanie", "Tak")
    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.BOOK, book, cf.describe_book_offset)
