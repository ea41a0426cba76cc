"""Contact book: "Strona www" hands the contact's web address to the desktop's opener as a
web address, whatever form the user typed it in (no scheme, a host with a port, a blank in
the path, Polish letters), and hands over nothing for a local file or another scheme."""

import os

from atspi_driver import App, journey, log
from desktop_opener import DesktopOpener
import cardfile_files as cf

# (typed into "www", what the opener gets; None when nothing may be opened)
ADDRESSES = [
    ("www.firma.pl/katalog z ofertą", "http://www.firma.pl/katalog%20z%20ofert%C4%85"),
    ("file:///etc/passwd", None),
    ("192.168.1.10:8080/app", "http://192.168.1.10:8080/app"),
    ("~/bin/skrypt", None),
    ("intranet", "http://intranet"),
    ("javascript:alert(1)", None),
    ("  HTTPS://Sklep.Example/Koszyk  ", "https://sklep.example/Koszyk"),
]


@journey
def main(env):
    opener = DesktopOpener(env)
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=opener.env())
    app.window("Quorlin")
    cf.press(app, "Dodaj")
    app.answer_input("Definiowanie kontaktu", "Nowak")
    cf.wait_items(app, ["000 Nowak"])
    app.find("Lista kontaktów", "list").select("000 Nowak")

    # What a refused address would have opened shows up before the next one's. The address
    # is typed, not set through the accessibility bus: keys queue up behind the click before
    # them, so a click cannot land on the next address.
    expected = []
    www = app.edit("www")
    for typed, url in ADDRESSES:
        www.type_text(typed)
        cf.press(app, "Strona www", window="Quorlin")
        if url is None:
            log("%r: nothing to open" % typed)
            continue
        expected.append(url)
        opener.wait_opened(expected)
        log("%r opened as %r" % (typed, url))
    cf.end_with_koniec(app)
