"""Adding, filling, searching, renaming and removing contacts, then Koniec records the run."""

from atspi_driver import E2EError, journey, log
import cardfile_files as cf

# 60 characters; the store keeps the first 50.
MAIL = "anna.nowak.sekretariat.dzialu.handlowego@przyklady-firmy.com"
assert len(MAIL) == 60

# The card typed for Nowak, in the order of cf.CARD_EDITS; None leaves the edit untouched.
NOWAK = ["Anna Nowak", "Żółta Łódź sp. z o.o.", "ul. Świętojańska 7", "Gdańsk",
         "58 123 45 67", None, "601 234 567", MAIL, None, "anka_ćma"]


def add(app, env, name, items, counter):
    cf.press(app, "Dodaj")
    dlg = app.window("Definiowanie kontaktu")
    dlg.find("Podaj nazwę", "label")
    app.answer_input("Definiowanie kontaktu", name, typing=True)
    cf.wait_items(app, items)
    if cf.counter_value(env) != counter:
        raise E2EError("the counter reads %d after adding %r, expected %d" % (
            cf.counter_value(env), name, counter))


def search(app, text):
    field = app.edit("Wpisz szukane słowo i naciśnij Enter")
    field.type_text(text)
    field.key("Return")
    return field


@journey
def main(env):
    s = cf.launch(env)
    app = s.app
    cf.wait_items(app, [])

    add(app, env, "Kowalski Jan", ["000 Kowalski Jan"], 1)
    add(app, env, "Nowak Anna", ["000 Kowalski Jan", "001 Nowak Anna"], 2)
    add(app, env, "Zając Łucja", ["000 Kowalski Jan", "001 Nowak Anna", "002 Zając Łucja"], 3)

    lst = app.find("Lista kontaktów", "list")
    lst.select("001 Nowak Anna")
    cf.wait_selected(app, ["001 Nowak Anna"])
    cf.wait_card(app, [""] * 10)
    for name, value in zip(cf.CARD_EDITS, NOWAK):
        if value is not None:
            app.edit(name).type_text(value)
    cf.press(app, "Zapisz kontakt")
    # Searching starts after the selection and never wraps: "Kowal" after item 1 is not found.
    field = search(app, "Kowal")
    dlg = app.window("Informacja")
    dlg.find("Na liście nie ma wpisu zawierającego podany ciąg znaków.", "label")
    app.answer("Informacja", "OK")
    field.wait_text("")
    cf.wait_selected(app, ["000 Kowalski Jan"])
    cf.wait_card(app, [""] * 10)

    # From item 0, "Nowak" is found, and the card shows what Zapisz kept (E-mail cut to 50).
    search(app, "Nowak")
    cf.wait_selected(app, ["001 Nowak Anna"])
    stored = [v or "" for v in NOWAK]
    stored[7] = MAIL[:50]
    cf.wait_card(app, stored)
    if any(w.name == "Informacja" for w in app.windows()):
        raise E2EError("a found search showed the Informacja box")

    search(app, "Zając")
    cf.wait_selected(app, ["002 Zając Łucja"])
    cf.wait_card(app, [""] * 10)

    cf.press(app, "Zmień")
    app.window("Modyfikacja kontaktu").find("Podaj nową nazwę", "label")
    app.answer_input("Modyfikacja kontaktu", "Zając Łucja-Nowa", typing=True)
    cf.wait_items(app, ["000 Kowalski Jan", "001 Nowak Anna", "002 Zając Łucja-Nowa"])

    lst.select("000 Kowalski Jan")
    cf.wait_selected(app, ["000 Kowalski Jan"])
    cf.press(app, "Usuń")
    dlg = app.window("Pytanie")
    dlg.find("Usunąć temat z listy ?", "label")
    app.answer("Pytanie", "Tak")
    cf.wait_items(app, ["001 Nowak Anna", "002 Zając Łucja-Nowa"])
    cf.wait_selected(app, ["001 Nowak Anna"])
    cf.wait_card(app, stored)

    nowak = {"ListText": "001 Nowak Anna", "ContactId": "001"}
    for field_name, value in zip(cf.BOOK_FIELDS[2:12], stored):
        nowak[field_name] = value
    expected = cf.book_bytes([nowak, {"ListText": "002 Zając Łucja-Nowa", "ContactId": "002"}])
    # Usuń writes the compacted store at once.
    cf.wait_bytes(env, cf.BOOK, expected, cf.describe_book_offset)

    # "Nie" leaves everything as it was.
    cf.press(app, "Koniec")
    app.answer("Pytanie", "Nie")
    if app.proc.poll() is not None:
        raise E2EError("the program ended although Koniec was answered Nie")
    cf.wait_items(app, ["001 Nowak Anna", "002 Zając Łucja-Nowa"])

    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.BOOK, expected, cf.describe_book_offset)
    if cf.counter_value(env) != 3:
        raise E2EError("the counter reads %d at the end, expected 3" % cf.counter_value(env))

    history = cf.read(env, cf.HISTORY)
    for date, clock in s.clock_texts():
        if history == cf.history_bytes(date, clock, "1"):
            log("run recorded:", date, clock)
            break
    else:
        raise E2EError("historia.dat holds %r; expected a start between %r" % (
            history, s.clock_texts()))
