"""What the contact book writes, built byte for byte, and the steps every journey shares."""

import datetime
import os
import time

from atspi_driver import App, E2EError, log, wait_until

BOOK = os.path.join("NOTATKI", "Velmar_nazwy_tematow.dat")
COUNTER = os.path.join("NOTATKI", "Velmar_id_tematow.dat")
CONFIG = "vaulter_config.dat"
COMPANY = os.path.join("Admini", "firma.dat")
VERSION = os.path.join("Admini", "wer.dat")
HISTORY = os.path.join("Admini", "historia.dat")
NETWORK = os.path.join("Admini", "siec.dat")

BOOK_ENTRIES = 501
# ListText, ContactId, the ten card fields, PhotoPath: the arrays in file order.
BOOK_FIELDS = ["ListText", "ContactId", "imie", "nazwisko", "ulica", "miejscowosc", "telefon",
               "fax", "komorka", "mail", "www", "komunikator", "PhotoPath"]
BOOK_CAPS = [200, 10, 30, 30, 50, 50, 30, 30, 30, 50, 50, 50, 250]
BOOK_SIZE = sum((c + 1) * BOOK_ENTRIES for c in BOOK_CAPS)
assert BOOK_SIZE == 437373

# The main window's edits, named by their labels, in the order of BOOK_FIELDS[2:12].
CARD_EDITS = ["imię i nazwisko", "instytucja", "ulica", "miejscowość", "telefon", "fax",
              "telefon kom", "E-mail", "www", "komunikator"]

CONFIG_FOLDERS = ["Docledger", "Taskpad", "Admini", "Dokumenty", "Komentarze", "Koperta",
                  "Koperty", "Logo", "Notatki", "Terminarz", "Uwaga"]


def counted(text, cap):
    """A length byte and Windows-1250 bytes ("?" for a letter it lacks, as the programs write
    it), cut to cap and zero-filled to it."""
    b = text.encode("cp1250", errors="replace")[:cap]
    return bytes([len(b)]) + b + bytes(cap - len(b))


def book_offset(field, entry):
    k = BOOK_FIELDS.index(field)
    start = sum((c + 1) * BOOK_ENTRIES for c in BOOK_CAPS[:k])
    return start + entry * (BOOK_CAPS[k] + 1)


def book_bytes(entries):
    """The store holding entries: a list of {field name: text}, entry i at index i."""
    data = bytearray(BOOK_SIZE)
    for i, fields in enumerate(entries):
        for field, text in fields.items():
            cap = BOOK_CAPS[BOOK_FIELDS.index(field)]
            off = book_offset(field, i)
            data[off:off + cap + 1] = counted(text, cap)
    return bytes(data)


def describe_book_offset(off):
    for k, cap in enumerate(BOOK_CAPS):
        size = (cap + 1) * BOOK_ENTRIES
        if off < size:
            return "%s[%d] byte %d" % (BOOK_FIELDS[k], off // (cap + 1), off % (cap + 1))
        off -= size
    return "past the end"


def folder_on_disk(datadir, name):
    """The folder's name as it is in datadir, letter case aside; as written when there is none."""
    if os.path.isdir(os.path.join(datadir, name)):
        return name
    for entry in sorted(os.listdir(datadir)):
        if entry.lower() == name.lower() and os.path.isdir(os.path.join(datadir, entry)):
            return entry
    return name


def config_bytes(datadir):
    data = bytearray(201 * 52)
    data[0:201] = counted(datadir + "/", 200)
    for k, folder in enumerate(CONFIG_FOLDERS, start=1):
        data[201 * k:201 * (k + 1)] = counted(
            datadir + "/" + folder_on_disk(datadir, folder) + "/*.*", 200)
    data[201 * 51:201 * 52] = counted(datadir, 200)
    return bytes(data)


def network_bytes(datadir):
    return bytes([1]) + counted(datadir, 200) + counted("", 200)


def company_bytes(lines):
    return b"".join(counted(t, 50) for t in lines)


def history_bytes(date, clock, count):
    return counted(date, 15) + counted(clock, 15) + counted(count, 15) + bytes(31)


def read(env, rel):
    with open(os.path.join(env.data, rel), "rb") as f:
        return f.read()


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def check_bytes(env, rel, expected, describe=None):
    got = read(env, rel)
    if got == expected:
        return got
    i = first_difference(got, expected)
    where = " (%s)" % describe(i) if describe else ""
    raise E2EError("%s: %d bytes, expected %d; first difference at %d%s: got %r, expected %r" % (
        rel, len(got), len(expected), i, where, got[i:i + 24], expected[i:i + 24]))


def wait_bytes(env, rel, expected, describe=None, timeout=10):
    """The program writes after its dialogs close, so poll until the file reads expected."""
    def same():
        try:
            return read(env, rel) == expected
        except OSError:
            return False
    try:
        wait_until(same, timeout, "%s to hold the expected bytes" % rel)
        return expected
    except E2EError:
        pass
    return check_bytes(env, rel, expected, describe)  # raises, naming the first difference


def counter_value(env):
    data = read(env, COUNTER)
    if len(data) != 4:
        raise E2EError("%s is %d bytes, expected 4" % (COUNTER, len(data)))
    return int.from_bytes(data, "little", signed=True)


def history_count(env):
    data = read(env, HISTORY)
    return data[33:33 + data[32]].decode("cp1250")


class Started:
    """A launched program and the seconds within which it took its start-up time."""

    def __init__(self, app, before, after):
        self.app, self.before, self.after = app, before, after

    def clock_texts(self):
        """Every (dd/mm/yyyy, HH:MM:SS) the program could have read at start-up."""
        out = []
        for s in range(int(self.before), int(self.after) + 1):
            t = datetime.datetime.fromtimestamp(s)
            out.append((t.strftime("%d/%m/%Y"), t.strftime("%H:%M:%S")))
        return out


def launch(env):
    # The program takes its data folder from its working directory; no arguments.
    before = time.time()
    app = App.launch([os.path.abspath(env.program)], cwd=env.data)
    app.window("Quorlin")
    return Started(app, before, time.time())


def press(app, caption, window=None):
    # A real click: the Press action of a tool button runs the handler inside the D-Bus call,
    # so one that opens a modal box would not answer until the box is gone.
    return app.click(caption, window=window, mouse=True)


def list_items(app):
    return app.find("Lista kontaktów", "list").items()


def wait_items(app, expected):
    lst = app.find("Lista kontaktów", "list")
    wait_until(lambda: lst.items() == expected, what=lambda: "list to read %r (reads %r)" % (
        expected, lst.items()))
    return lst


def selected_items(app):
    return [n.name for n in app.find("Lista kontaktów", "list").selected()]


def wait_selected(app, expected):
    wait_until(lambda: selected_items(app) == expected,
               what=lambda: "selection %r (is %r)" % (expected, selected_items(app)))


def wait_card(app, values):
    """The ten edits read values (a list of ten texts)."""
    for name, value in zip(CARD_EDITS, values):
        app.edit(name).wait_text(value)


def leave(window):
    """"Powrót" of a window of the book (a voucher, its text editor, the history), which then
    closes."""
    name = window.name
    window.find("Powrót", "push button").click(mouse=True)
    wait_until(lambda: not window.showing, what="the window %r to close" % name)


def end_with_koniec(app):
    press(app, "Koniec")
    dlg = app.window("Pytanie")
    dlg.find("Koniec pracy ?", "label")
    app.answer("Pytanie", "Tak")
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("the program exited with %s after Koniec" % rc)
    log("exited 0")
