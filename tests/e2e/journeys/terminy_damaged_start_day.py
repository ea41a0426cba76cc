"""Planner started on a day whose file is damaged (one byte short): the read error shows,
the tasks typed for that day are kept by "Zapisz" once the question to replace the file is
answered "Tak"; "Nie" leaves the file byte for byte as it was. The next start reads the day."""

import datetime
import os

from atspi_driver import App, E2EError, dialog_text, journey, log, screenshot, wait_until
from grid_cells import grid_cell, type_into_cell, wait_cell
import terminy_days as td

TITLE = "Fenwary"
DAMAGED = td.day_file({3: "Stare zadanie"})[:-1]
TYPED = {0: "Zebranie zarządu", 1: "Telefon do Łukasza", 9: "Obiad"}


def press_zapisz(app, window, day):
    """"Zapisz", which asks first whether to replace the file that would not load."""
    window.find("Zapisz", "push button").click(mouse=True)
    question = "Plik zadań na %s nie został wczytany. Zastąpić go ?" % day
    text = dialog_text(app.window("Pytanie"))
    if text != question:
        raise E2EError("the question reads %r, not %r" % (text, question))


def main_window(app, day):
    return app.window("%s %s" % (TITLE, day))


@journey
def main(env):
    day = datetime.date.today().strftime("%Y-%m-%d")
    path = td.today_file(env.data)
    with open(path, "wb") as f:
        f.write(DAMAGED)
    planner = [os.path.abspath(env.program), TITLE]

    app = App.launch(planner, cwd=env.data)
    # The read error comes before the window shows.
    box = wait_until(lambda: next((w for w in app.windows() if day + ".dat" in dialog_text(w)), None),
                     what=lambda: "the read error box (open: %s)" % [dialog_text(w) for w in app.windows()])
    log("error box:", dialog_text(box))
    if "100" not in dialog_text(box):
        raise E2EError("the error box does not give code 100: %r" % dialog_text(box))
    box.find("OK", "push button").click()
    app.window_gone(box)
    window = main_window(app, day)
    table = window.find("Zaplanowane zadania", "table")
    if grid_cell(table, 3, 1).name:
        raise E2EError("the damaged file's task shows: %r" % grid_cell(table, 3, 1).name)
    for r, text in TYPED.items():
        type_into_cell(table, r, 1, text)

    # "Nie": nothing is written.
    press_zapisz(app, window, day)
    os.makedirs(env.artifacts, exist_ok=True)
    screenshot(os.path.join(env.artifacts, "question.png"))
    app.answer("Pytanie", "Nie")
    if td.read(path) != DAMAGED:
        raise E2EError("after Nie the day file changed")
    if any(w.name == "Informacja" for w in app.windows()):
        raise E2EError("after Nie the tasks were saved anyway")

    # "Tak": the day as the window shows it, slot labels included.
    press_zapisz(app, window, day)
    app.answer("Pytanie", "Tak")
    saved = dialog_text(app.window("Informacja"))
    if saved != "Zadania zapisane.":
        raise E2EError("after Tak the box reads %r" % saved)
    app.answer("Informacja", "OK")
    expected = td.day_file(TYPED, slot_labels=True)
    got = td.read(path)
    if got != expected:
        first = next(i for i in range(min(len(got), len(expected))) if got[i] != expected[i]) \
            if len(got) == len(expected) else None
        raise E2EError("the saved day file differs (%d bytes, first difference at %s)" % (len(got), first))
    window.find("Zamknij", "push button").click(mouse=True)
    if app.wait_exit() != 0:
        raise E2EError("the planner exited with %s" % app.proc.returncode)

    # The next start reads the day without an error.
    again = App.launch(planner, cwd=env.data)
    table = main_window(again, day).find("Zaplanowane zadania", "table")
    for r, text in TYPED.items():
        wait_cell(table, r, 1, text)
    if any(w.name == "Terminarz" for w in again.windows()):
        raise E2EError("the saved day fails to load again")
    again.click("Zamknij", mouse=True)
    if again.wait_exit() != 0:
        raise E2EError("the planner exited with %s" % again.proc.returncode)
