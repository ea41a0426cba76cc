"""The company lines of "O mnie": typed, accepted, written, and shown again after a restart."""

from atspi_driver import E2EError, journey, log, wait_until
import cardfile_files as cf
from gi.repository import Atspi  # after atspi_driver, which picks the version

EDITS = ["Moje dane 1", "Moje dane 2", "Moje dane 3", "NIP", "Bank i konto 1", "Bank i konto 2"]
LONG = "PKO Śląsk 12 1020 3040 5060 7080 9010 2030 ŻÓŁĆ 99" + "ABCDE"
assert len(LONG) == 55
LINES = ["Przedsiębiorstwo Żółw sp. z o.o.", "ul. Świętokrzyska 12/3", "00-950 Łódź",
         "526-000-12-34", "Bank Spółdzielczy w Gnieźnie 11 2222 3333", LONG]
SHOWN = LINES[:5] + [LONG[:50]]


def company_edit(app, name):
    return app.find(name, "text", showing=True)


def type_past_limit(edit, text, limit):
    """Types text into an edit that takes only limit characters: the rest go in as key events
    the edit refuses; Home afterwards tells when all of them have been handled."""
    edit.type_text(text[:limit])
    for ch in text[limit:]:
        Atspi.generate_keyboard_event(0, ch, Atspi.KeySynthType.STRING)
    edit.key("Home")
    wait_until(lambda: edit.acc.queryText().caretOffset == 0,
               what=lambda: "the caret of %r to go home" % edit)


def wait_company_closed(app):
    wait_until(lambda: not app.find_all("Moje dane 1", "text", showing=True),
               what="the company window to close")


@journey
def main(env):
    s = cf.launch(env)
    app = s.app
    cf.press(app, "O mnie")
    for name in EDITS:
        company_edit(app, name).wait_text("")
    for name, text in zip(EDITS, LINES):
        edit = company_edit(app, name)
        if len(text) > 50:
            type_past_limit(edit, text, 50)
        else:
            edit.type_text(text)
    for name, text in zip(EDITS, SHOWN):
        company_edit(app, name).wait_text(text)
    cf.press(app, "Akceptuj")
    wait_company_closed(app)
    expected = cf.company_bytes(SHOWN)
    cf.wait_bytes(env, cf.COMPANY, expected)
    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.COMPANY, expected)

    # A second start in the same folder reads the lines back.
    s = cf.launch(env)
    app = s.app
    cf.press(app, "O mnie")
    for name, text in zip(EDITS, SHOWN):
        company_edit(app, name).wait_text(text)
    cf.press(app, "Rezygnuj")
    wait_company_closed(app)
    cf.end_with_koniec(app)
    cf.check_bytes(env, cf.COMPANY, expected)

    count = cf.history_count(env)
    if count != "2":
        raise E2EError("historia.dat counts %r runs after two Koniec, expected '2'" % count)
    log("runs recorded:", count)
