"""Planner: "Drukuj" prints the day shown, saved tasks and one typed but not saved, on a
print queue that prints on the whole sheet; the heading, the slot boxes' texts and the
second page stand where the day printout's layout puts them."""

import datetime
import os

from atspi_driver import App, E2EError, journey, log, wait_until
from grid_cells import grid_cell, type_into_cell
from private_cups import run_with_queue
from terminy_days import day_file, slot_label
import print_jobs as pj

pj.skip_without_tools()

FACE = "DejaVu Sans"
TITLE = "Fenwary"


LONG = ("Przegląd instalacji gazowej w budynku przy ulicy Źródlanej, zabrać protokół "
        "i klucze od piwnicy")
assert len(LONG) > 80

# Saved tasks: 06:00, 06:30 and forty more from 07:00 on; the 43rd row (with the typed one)
# goes to page 2.
SAVED = {0: "Śniadanie z zarządem", 2: LONG}
SAVED.update({r: "Spotkanie nr %d w żółtej sali" % r for r in range(4, 44)})
SAVED[4] = "Spotkanie nr 4 w Łodzi"
TYPED_ROW, TYPED = 1, "Telefon do Łukasza"


def check_printout(pdf, heading, artifacts):
    pages = pj.read_pages(pdf)
    rows = sorted(list(SAVED.items()) + [(TYPED_ROW, TYPED)])
    if len(pages) != 2:
        raise E2EError("%d pages, expected two (41 rows, then %d)" % (len(pages), len(rows) - 41))
    first, second = pj.Sheet(pages[0]), pj.Sheet(pages[1])
    first.expect(heading, 10, 6)
    for k, (r, task) in enumerate(rows):
        sheet, y = (first, 15 + 6 * k) if k < 41 else (second, 10 + 6 * (k - 41))
        sheet.expect(slot_label(r), 11, y + 1)
        sheet.expect(task[:80], 26, y + 1)
    if second.page.phrases(heading):
        second.faults.append("the heading is repeated on page 2")
    long_lines = [t for _, t, _ in pages[0].lines() if LONG.split()[0] in t]
    if long_lines != [" ".join([slot_label(2)] + LONG[:80].split())]:
        first.faults.append("the long task does not print as its first 80 characters: %s"
                            % long_lines)
    for n in (1, 2):
        pj.render(pdf, n, os.path.join(artifacts, "day-page%d.png" % n))
    first.check("day printout, page 1")
    second.check("day printout, page 2")


def run(env, cups):
    os.makedirs(env.artifacts, exist_ok=True)
    with open(os.path.join(env.data, "FONT", "font_mavisto.dat"), "wb") as f:
        f.write(pj.font_settings(FACE, 10))
    day = datetime.date.today().strftime("%Y-%m-%d")
    with open(os.path.join(env.data, "TERMINARZ", day + ".dat"), "wb") as f:
        f.write(day_file(SAVED))

    app = App.launch([os.path.abspath(env.program), TITLE], cwd=env.data, env=cups.env())
    heading = "%s %s" % (TITLE, day)
    window = app.window(heading)
    table = window.find("Zaplanowane zadania", "table")
    wait_until(lambda: grid_cell(table, 0, 1).name == SAVED[0],
               what="the saved day in the grid")
    type_into_cell(table, TYPED_ROW, 1, TYPED)

    def press_print():
        window.find("Drukuj", "push button").click(mouse=True)

    pdf = pj.print_through_dialog(app, cups, press_print, env.artifacts, "day")
    check_printout(pdf, heading, env.artifacts)
    faces = pj.fonts(pdf)
    log("faces:", faces)
    if faces != ["DejaVuSans", "DejaVuSans-Bold"]:
        raise E2EError("the day prints in %s, not in %s and its bold" % (faces, FACE))

    window.find("Zamknij", "push button").click(mouse=True)
    if app.wait_exit() != 0:
        raise E2EError("the planner exited with %s" % app.proc.returncode)


@journey
def main(env):
    run_with_queue(env, run, log=log)
