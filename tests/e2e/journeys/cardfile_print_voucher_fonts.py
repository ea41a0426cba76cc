"""Contact book: the vouchers of a new user, who has never chosen a print font, and then of a
font record holding a face with size 0.  In the document the print queue received, the two
copies on the page are alike word for word (the same places, the same sizes), the titles are
larger than every text below them, and the document holds only the faces the print names:
the default face or the stored one, and the amounts' fixed-pitch face.  Printing leaves the
font record as it was."""

import os

from atspi_driver import App, E2EError, journey, log
from private_cups import run_with_queue
import cardfile_files as cf
from grid_cells import type_into_cell
import print_jobs as pj

pj.skip_without_tools()

FONT_FILE = os.path.join("FONT", "font_mavisto.dat")
ROWS = [("Naprawa żurawia", "1200.50", " 1200.50"), ("Opłata skarbowa", "22", "   22.00")]
TOTAL = " 1222.50"
COPY_UNITS = 140  # the second copy stands this far below the first
SAME_PT = 0.05    # two words of one face and size measure the same within this


def copies(page):
    """The words of the upper and of the lower copy, the lower moved up onto the upper."""
    shift = COPY_UNITS * pj.UNIT_PT
    upper = [w for w in page.words if w.y0 < shift]
    lower = [pj.Word(w.text, w.x0, w.y0 - shift, w.x1, w.y1 - shift)
             for w in page.words if w.y0 >= shift]
    return upper, lower


def alike(a, b):
    return a.text == b.text and all(abs(p - q) < SAME_PT for p, q in (
        (a.x0, b.x0), (a.y0, b.y0), (a.x1, b.x1), (a.y1, b.y1)))


def check_copies_alike(upper, lower, faults):
    unmatched = list(lower)
    for w in upper:
        twin = next((v for v in unmatched if alike(w, v)), None)
        if twin is None:
            like = [v for v in lower if v.text == w.text]
            faults.append("%r of the upper copy (%.2f x %.2f pt) has no twin below: %s" % (
                w, w.x1 - w.x0, w.y1 - w.y0,
                ["%r (%.2f x %.2f pt)" % (v, v.x1 - v.x0, v.y1 - v.y0) for v in like]))
        else:
            unmatched.remove(twin)
    if unmatched:
        faults.append("the lower copy has words the upper lacks: %s" % unmatched)


def check_titles_larger(words, title, date, faults):
    """The title line's words are taller than every word below them."""
    heads = [w for w in words if w.text in (title.split()[0], date)]
    if len(heads) != 2:
        faults.append("no title and date in %s" % words)
        return
    height = min(w.y1 - w.y0 for w in heads)
    bottom = max(w.y1 for w in heads)
    below = [w for w in words if w.y0 >= bottom]
    taller = [w for w in below if w.y1 - w.y0 >= height]
    log("title %.2f pt high; tallest below %.2f pt" % (
        height, max(w.y1 - w.y0 for w in below)))
    if not below or taller:
        faults.append("titles %.2f pt high, not taller than %s" % (
            height, ["%r %.2f pt" % (w, w.y1 - w.y0) for w in taller]))


def print_and_check(app, cups, voucher, env, name, faces):
    def press_print():
        voucher.find("Drukuj dokument", "push button").click(mouse=True)

    pdf = pj.print_through_dialog(app, cups, press_print, env.artifacts, name)
    pj.render(pdf, 1, os.path.join(env.artifacts, name + ".png"))
    number = voucher.find("Numer", "text").text
    date = voucher.find("Data", "text").text
    pages = pj.read_pages(pdf)
    if len(pages) != 1:
        raise E2EError("%s: %d pages, expected one" % (name, len(pages)))
    faults = []
    upper, lower = copies(pages[0])
    check_copies_alike(upper, lower, faults)
    title = "Dowód wpłaty KP nr %s/" % number
    for words in (upper, lower):
        check_titles_larger(words, title, date, faults)
    found = pj.fonts(pdf)
    log("%s: faces %s" % (name, found))
    if found != sorted(faces):
        faults.append("faces %s, expected %s" % (found, sorted(faces)))
    if faults:
        raise E2EError("%s:\n  %s" % (name, "\n  ".join(faults)))
    log("%s: both copies alike, titles above the rest" % name)


def run(env, cups):
    os.makedirs(env.artifacts, exist_ok=True)
    font_path = os.path.join(env.data, FONT_FILE)
    if os.path.exists(font_path):
        raise E2EError("the seed holds %s; a new user has none" % FONT_FILE)
    mono = pj.face("Courier New")
    default = [pj.face("Sans Serif"), pj.face("Sans Serif:bold"), mono]

    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=cups.env())
    app.window("Quorlin")
    cf.press(app, "Dokument Kp", window="Quorlin")
    voucher = app.window("Dokument Kp")
    table = voucher.find("Tytułem i kwoty", "table")
    for r, (title, typed, shown) in enumerate(ROWS):
        type_into_cell(table, r, 0, title)
        type_into_cell(table, r, 1, typed, shown)
    voucher.find("Razem", "text").wait_text(TOTAL)

    print_and_check(app, cups, voucher, env, "voucher-first", default)
    # The printer keeps its font from one job to the next: the next one starts from the
    # amounts' face that ended the first.
    print_and_check(app, cups, voucher, env, "voucher-again", default)
    if os.path.exists(font_path):
        raise E2EError("printing wrote %s" % FONT_FILE)

    record = pj.font_settings("DejaVu Serif", 0)
    with open(font_path, "wb") as f:
        f.write(record)
    print_and_check(app, cups, voucher, env, "voucher-size-0",
                    [pj.face("DejaVu Serif"), pj.face("DejaVu Serif:bold"), mono])
    with open(font_path, "rb") as f:
        if f.read() != record:
            raise E2EError("printing changed %s" % FONT_FILE)

    cf.leave(voucher)
    cf.end_with_koniec(app)


@journey
def main(env):
    run_with_queue(env, run, log=log)
