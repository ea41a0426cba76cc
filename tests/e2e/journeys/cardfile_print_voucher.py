"""Contact book: a receipt (KP) and a payment (KW) voucher printed on a print queue that
prints on the whole sheet; both copies of each stand where the voucher layout puts them,
counted from the sheet's corner, and the amounts column prints in a fixed-pitch face."""

import os

from atspi_driver import App, E2EError, journey, log
from private_cups import run_with_queue
import cardfile_files as cf
from grid_cells import type_into_cell
import print_jobs as pj

pj.skip_without_tools()

FACE = "DejaVu Sans"
COMPANY = ["Zakład Usług Żuraw", "ul. Polna 3", "00-950 Łódź", "NIP 123-456-78-90"]
CONTACT = {"imię i nazwisko": "Anna Nowak", "instytucja": "Biuro Rachunkowe",
           "ulica": "ul. Długa 5", "miejscowość": "30-001 Kraków"}
PAYER = ["Anna Nowak Biuro Rachunkowe", "ul. Długa 5", "30-001 Kraków"]

# Rows of the grid (title, amount as typed, amount as the window writes it back).
RECEIPT = [("Naprawa żurawia", "1200.50", " 1200.50"),
           ("Opłata skarbowa", "22", "   22.00"),
           ("Części zamienne", "1099.73", " 1099.73")]
RECEIPT_TOTAL = " 2322.23"
PAYMENT = [("Zakup maszyn", "1234545.89", "1234545.89"),
           ("Dopłata za przesyłkę", "22", "   22.00")]
PAYMENT_TOTAL = "1234567.89"

MONO_ADVANCE_PT = 0.6 * 9  # one character of the 9-point amounts face


def fill(voucher, rows, total):
    table = voucher.find("Tytułem i kwoty", "table")
    for r, (title, typed, shown) in enumerate(rows):
        type_into_cell(table, r, 0, title, title)
        # Amounts typed quickly: keys 20 ms apart, while the window's timer runs.
        type_into_cell(table, r, 1, typed, shown, gap=0.02)
    voucher.find("Razem", "text").wait_text(total)


def amount_x(text):
    """Where an amount's first figure stands: 152 units, then its leading blanks."""
    blanks = len(text) - len(text.lstrip())
    return 152 + blanks * MONO_ADVANCE_PT / pj.UNIT_PT


def check_copy(sheet, a, kind, number, date, rows, total):
    title = ("Dowód wpłaty KP nr %s/" if kind == 1 else "Dowód wypłaty KW nr %s/") % number
    sheet.expect(title, 10, a + 6)
    sheet.expect(date, 155, a + 6)
    sheet.expect("Wystawił :", 10, a + 12)
    sheet.expect("Od kogo :" if kind == 1 else "Komu :", 100, a + 12)
    for k, line in enumerate(COMPANY):
        sheet.expect(line, 12, a + 17 + 4 * k)
    for k, line in enumerate(PAYER):
        sheet.expect(line, 102, a + 17 + 4 * k)
    sheet.expect("Tytułem", 12, a + 40)
    sheet.expect("Kwota", 152, a + 40)
    for i, (title, _, shown) in enumerate(rows):
        sheet.expect(title, 12, a + 46 + 5 * i)
        sheet.expect(shown.strip(), amount_x(shown), a + 46 + 5 * i)
    sheet.expect("Razem", 135, a + 96)
    sheet.expect(total.strip(), amount_x(total), a + 96)
    for x, caption in ((11, "wystawił"), (36, "sprawdził"), (61, "zatwierdził"),
                       (86, "raport kasowy"), (111, "pokwitowanie kwoty")):
        sheet.expect(caption, x, a + 106)
    check_words_line(sheet, a)


def check_words_line(sheet, a):
    """The amount in words: a line from 12 across that starts with "Słownie", between the
    total's row and the signature row (how its words run is not this journey's business)."""
    x, top = sheet.point(12, a + 90)
    _, bottom = sheet.point(12, a + 105)
    lines = [(w, t) for w, t, _ in sheet.page.lines()
             if t.startswith("Słownie") and top <= w.y0 < bottom]
    if not lines:
        sheet.faults.append("no words line below %d units (lines: %s)" % (
            a + 90, [t for _, t, _ in sheet.page.lines()]))
        return
    w, text = lines[0]
    log("words line of the copy at %d: %r" % (a, text))
    if abs(w.x0 - x) > pj.TOLERANCE_PT:
        sheet.faults.append("the words line starts %.2f mm across, expected %.2f mm" % (
            pj.mm(w.x0), pj.mm(x)))


def check_amounts_line_up(sheet, rows, total):
    """Right-justified amounts end one under the other: a fixed-pitch face."""
    ends = {}
    for _, _, shown in rows:
        if len(shown) == 8:
            ends[shown.strip()] = [ws[-1].x1 for ws in sheet.page.phrases(shown.strip())]
    if len(total) == 8:
        ends[total.strip()] = [ws[-1].x1 for ws in sheet.page.phrases(total.strip())]
    flat = sorted(x for xs in ends.values() for x in xs)
    log("right edges of the amounts: %s" % {k: ["%.2f" % x for x in v] for k, v in ends.items()})
    # Two copies: the amounts of each end at one x, the copies at the same one.
    if not flat or flat[-1] - flat[0] > 0.2:
        sheet.faults.append("the amounts' right edges differ: %s" % ends)


def print_voucher(app, cups, voucher, env, name, kind, rows, total):
    fill(voucher, rows, total)

    def press_print():
        voucher.find("Drukuj dokument", "push button").click(mouse=True)

    pdf = pj.print_through_dialog(app, cups, press_print, env.artifacts, name)
    number = voucher.find("Numer", "text").text
    date = voucher.find("Data", "text").text
    pages = pj.read_pages(pdf)
    if len(pages) != 1:
        raise E2EError("%s: %d pages, expected one" % (name, len(pages)))
    sheet = pj.Sheet(pages[0])
    for a in (0, 140):
        check_copy(sheet, a, kind, number, date, rows, total)
    check_amounts_line_up(sheet, rows, total)
    faces = pj.fonts(pdf)
    log("%s: faces %s" % (name, faces))
    if "LiberationMono" not in faces:
        sheet.faults.append("the amounts are not in Liberation Mono: faces %s" % faces)
    pj.render(pdf, 1, os.path.join(env.artifacts, name + ".png"))
    sheet.check(name)


def run(env, cups):
    os.makedirs(env.artifacts, exist_ok=True)
    with open(os.path.join(env.data, "FONT", "font_mavisto.dat"), "wb") as f:
        f.write(pj.font_settings(FACE, 10))
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=cups.env())
    app.window("Quorlin")

    cf.press(app, "O mnie")
    for k, text in enumerate(COMPANY[:3], start=1):
        app.edit("Moje dane %d" % k).set_text(text)
    app.edit("NIP").set_text(COMPANY[3])
    cf.press(app, "Akceptuj")
    cf.press(app, "Dodaj")
    app.answer_input("Definiowanie kontaktu", "Nowak")
    cf.wait_items(app, ["000 Nowak"])
    app.find("Lista kontaktów", "list").select("000 Nowak")
    for name, text in CONTACT.items():
        app.edit(name).set_text(text)

    cf.press(app, "Dokument Kp", window="Quorlin")
    voucher = app.window("Dokument Kp")
    print_voucher(app, cups, voucher, env, "voucher-kp", 1, RECEIPT, RECEIPT_TOTAL)
    cf.leave(voucher)

    cf.press(app, "Dokument Kw", window="Quorlin")
    voucher = app.window("Dokument Kw")
    voucher.find("Wyczyść dokument", "push button").click(mouse=True)
    voucher.find("Razem", "text").wait_text("    0.00")
    print_voucher(app, cups, voucher, env, "voucher-kw", 2, PAYMENT, PAYMENT_TOTAL)
    cf.leave(voucher)

    cf.end_with_koniec(app)


@journey
def main(env):
    run_with_queue(env, run, log=log)
