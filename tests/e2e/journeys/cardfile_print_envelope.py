"""Contact book: an envelope printed in portrait and in landscape on a print queue whose
sheets have an unprintable edge, narrower at the sides than at the top and bottom; every line
stands where the window's positions put it, counted from the corner of the printable area,
which turns with the page."""

import os

from atspi_driver import App, E2EError, journey, log, wait_until
from private_cups import run_with_queue
import cardfile_files as cf
import print_jobs as pj

pj.skip_without_tools()

# Points unprintable on the upright A4 sheet's left, bottom, right and top ("18 24 577 818"):
# neither none nor the 10 points a page layout has by default, so a page counted from either
# corner shows, and unequal, so a landscape page counted from the upright corner shows too.
MARGIN = (18, 24, 18, 24)
# The printable corner from the page's top-left: a landscape page is the sheet turned.
CORNER = {False: (MARGIN[0], MARGIN[3]), True: (MARGIN[1], MARGIN[0])}
FACE = "DejaVu Sans"

SENDER = ["Zakład Usług Żuraw", "ul. Polna 3", "00-950 Łódź", "tel. 22 123 45 67"]
FORM = "Szanowna Pani"
RECIPIENT = ["Józefa Żółkiewska", "Biuro Rachunkowe Ćma", "ul. Źródlana 7", "30-001 Kraków"]
# Sender block at 12 across and 9 down, lines 6 apart, the address of size 2 at 95 and 45.
XS, YS, S = 12, 9, 6
XA, YA = 95, 45


def expected_lines():
    """(text, x, y) in print units: sender line k at ys + 1 + (k - 1) s, the form of address
    at the size's corner, recipient line k indented by 5 and lower by ys + k s."""
    out = [(t, XS, YS + 1 + k * S) for k, t in enumerate(SENDER)]
    out.append((FORM, XA, YA))
    out += [(t, XA + 5, YA + YS + (k + 1) * S) for k, t in enumerate(RECIPIENT)]
    return out


def check_envelope(pdf, landscape, artifacts, name):
    pages = pj.read_pages(pdf)
    if len(pages) != 1:
        raise E2EError("%s: %d pages, expected one" % (name, len(pages)))
    page = pages[0]
    wide = page.width > page.height
    if wide != landscape:
        raise E2EError("%s: sheet %.0f x %.0f pt, expected %s" % (
            name, page.width, page.height, "landscape" if landscape else "portrait"))
    sheet = pj.Sheet(page, origin=CORNER[landscape])
    for text, x, y in expected_lines():
        sheet.expect(text, x, y)
    faces = pj.fonts(pdf)
    log("%s: faces %s" % (name, faces))
    if faces != [FACE.replace(" ", "")]:
        sheet.faults.append("faces %s, expected %s alone" % (faces, FACE))
    pj.render(pdf, 1, os.path.join(artifacts, name + ".png"))
    sheet.check(name)


def set_edit(window, name, text):
    window.find(name, "text").set_text(text)


def run(env, cups):
    os.makedirs(env.artifacts, exist_ok=True)
    with open(os.path.join(env.data, "FONT", "font_mavisto.dat"), "wb") as f:
        f.write(pj.font_settings(FACE, 12))
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=cups.env())
    app.window("Quorlin")

    cf.press(app, "Adresuj kopertę", window="Quorlin")
    envelope = app.window("Adresowanie kopert - profil domyślny")
    for k, text in enumerate(SENDER, start=1):
        set_edit(envelope, "Nadawca %d" % k, text)
    set_edit(envelope, "Forma", FORM)
    for k, text in enumerate(RECIPIENT, start=1):
        set_edit(envelope, "Odbiorca %d" % k, text)
    set_edit(envelope, "Nadawca od lewej (mm)", str(XS))
    set_edit(envelope, "Nadawca od góry (mm)", str(YS))
    set_edit(envelope, "odstęp (mm)", str(S))
    size2 = envelope.find("rozmiar 2", "radio button")
    size2.click(mouse=True)
    wait_until(lambda: size2.checked, what="rozmiar 2 to be selected")
    set_edit(envelope, "rozmiar 2 od lewej (mm)", str(XA))
    set_edit(envelope, "rozmiar 2 od góry (mm)", str(YA))

    def press_print():
        envelope.find("Drukuj kopertę", "push button").click(mouse=True)

    portrait = pj.print_through_dialog(app, cups, press_print, env.artifacts, "envelope-portrait")
    check_envelope(portrait, False, env.artifacts, "envelope-portrait")

    across = envelope.find("drukuj poziomo", "check box")
    across.click(mouse=True)
    wait_until(lambda: across.checked, what="drukuj poziomo to be ticked")
    landscape = pj.print_through_dialog(app, cups, press_print, env.artifacts, "envelope-landscape")
    check_envelope(landscape, True, env.artifacts, "envelope-landscape")

    envelope.find("Koniec", "push button").click(mouse=True)
    app.answer("Pytanie", "Tak")
    wait_until(lambda: not envelope.showing, what="the envelope window to close")
    cf.end_with_koniec(app)


@journey
def main(env):
    run_with_queue(env, run, log=log, margin=MARGIN)
