"""Contact book: prints its list to a real (private) print server's PDF queue, then prints
it again after "Czcionka" picked another font, and reads both PDFs back."""

import os
import re
import shutil
import subprocess
import sys

from atspi_driver import App, E2EError, bound, journey, log, wait_until
from private_cups import run_with_queue

# Only Latin-1 letters: the queue's PostScript step keeps no others readable (the
# program's own PDF, the job file, keeps them all).
CONTACTS = ["Kowalski Jan", "Nowak Józef", "Wójcik Anna"]
TITLE = "Lista kontaktów"
NEW_FAMILY = "DejaVu Serif"
NEW_SIZE = 16
FONT_FILE = os.path.join("FONT", "font_mavisto.dat")

for tool in ("pdftotext", "pdffonts"):
    if not shutil.which(tool):
        print("e2e: SKIP: %s missing (apt-get install poppler-utils)" % tool)
        sys.exit(77)


def press_tool(app, name):
    # A tool button clicks synchronously inside the accessibility call, which then hangs
    # on the modal dialog it opens; a real mouse click does not.
    app.click(name, window="Quorlin", mouse=True)


def pdf_text(path, *opts):
    return subprocess.run(["pdftotext", *opts, "-f", "1", "-l", "1", path, "-"],
                          capture_output=True, text=True, timeout=bound(20), check=True).stdout


def pdf_fonts(path):
    out = subprocess.run(["pdffonts", path], capture_output=True, text=True, timeout=bound(20),
                         check=True).stdout
    # Rows after the dashed rule; the name is the first column, minus any subset tag.
    rows = out.splitlines()[2:]
    return sorted({re.sub(r"^[A-Z]{6}\+", "", r.split()[0]) for r in rows if r.strip()})


def word_heights(path, word):
    """Heights (pt) of every occurrence of word on page 1, from the text boxes."""
    html = pdf_text(path, "-bbox")
    hs = []
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                         r'yMax="([\d.]+)">([^<]*)</word>', html):
        if m.group(5) == word:
            hs.append(float(m.group(4)) - float(m.group(2)))
    return hs


def check_listing(path, contact_lines):
    text = pdf_text(path)
    log("page 1 of %s:\n%s" % (os.path.basename(path), text.strip()))
    if TITLE not in text:
        raise E2EError("%s: no title %r in %r" % (path, TITLE, text))
    lines = [l.strip() for l in text.splitlines() if l.strip()]
    for c in contact_lines:
        if c not in lines:
            raise E2EError("%s: no line %r in %r" % (path, c, lines))


def print_once(app, cups, n, artifacts):
    """Drukuj, confirm Qt's print dialog, wait for the queue's PDF; returns its copy."""
    before = cups.last_job()
    press_tool(app, "Drukuj")
    dlg = app.window("Drukuj", role="dialog")
    # The queue the test set up must be the one picked, as the default.
    dlg.find("E2E_PDF", "combo box", showing=True)
    # Qt's Polish confirming button; the dialog's own title already reads "Drukuj".
    dlg.find(re.compile(r"^&?(Wy)?d&?rukuj$"), "push button", showing=True).click()
    app.window_gone(dlg)
    job, pdf = cups.wait_pdf(before, timeout=40)
    kept = os.path.join(artifacts, "print%d.pdf" % n)
    # The backend names files by job title, so the next job could overwrite this one.
    shutil.move(pdf, kept)
    sent = os.path.join(artifacts, "print%d.sent.pdf" % n)
    shutil.copyfile(cups.job_file(job), sent)
    log("print %d: job %d, %s -> %s (%d bytes)" % (n, job, os.path.basename(pdf), kept,
                                                   os.path.getsize(kept)))
    return sent, kept


def choose_font(app, family, size):
    press_tool(app, "Czcionka")
    dlg = app.window("Czcionka", role="dialog")
    lists = dlg.find_all(role="list", showing=True)
    family_list = next((l for l in lists if family in l.items()), None)
    if family_list is None:
        raise E2EError("no font list offers %r (lists: %s)" % (family, [l.items()[:8] for l in lists]))
    # Keys, not the Selection interface: only a new current item updates the dialog, and
    # the wanted item may be scrolled out of sight.
    family_list.focus()
    family_list.key("Home")
    for _ in range(family_list.items().index(family)):
        family_list.key("Down")
    # The family edit mirrors the list (read-only), so it confirms the choice.
    wait_until(lambda: any(e.text == family for e in dlg.find_all(role="text")),
               what=lambda: "the family edit to read %r (edits: %s)" % (
                   family, [e.text for e in dlg.find_all(role="text")]))
    # A new family keeps the old style only by name, and "Normalny" is in no family's list:
    # Qt then picks one itself (Italic, for this one); so pick the upright one by hand.
    style_list = next(l for l in dlg.find_all(role="list", showing=True) if "Bold" in l.items())
    upright = next((s for s in ("Regular", "Book", "Normal", "Roman", "Medium")
                    if s in style_list.items()), None)
    if upright is None:
        raise E2EError("no upright style of %s in %s" % (family, style_list.items()))
    style_list.select(upright)
    wait_until(lambda: any(e.text == upright for e in dlg.find_all(role="text")),
               what="the style edit to read %r" % upright)
    # The size edit is the one whose text is a number.
    size_edit = next(e for e in dlg.find_all(role="text", showing=True)
                     if re.fullmatch(r"\d+", e.text or ""))
    size_edit.type_text(str(size))
    dlg.find("OK", "push button", showing=True).click()
    app.window_gone(dlg)


def run(env, cups):
    os.makedirs(env.artifacts, exist_ok=True)
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=cups.env())
    for name in CONTACTS:
        press_tool(app, "Dodaj")
        app.answer_input("Definiowanie kontaktu", name)
    listing = app.window("Quorlin").find("Lista kontaktów", "list")
    wait_until(lambda: len([i for i in listing.items() if i]) >= len(CONTACTS),
               what=lambda: "%d contacts in the list (%s)" % (len(CONTACTS), listing.items()))
    shown = [i for i in listing.items() if i]
    log("list:", shown)
    for c in CONTACTS:
        if not any(c in i for i in shown):
            raise E2EError("contact %r not in the list %s" % (c, shown))

    sent1, first = print_once(app, cups, 1, env.artifacts)
    check_listing(sent1, shown)
    check_listing(first, shown)
    fonts1 = pdf_fonts(first)
    log("fonts of print 1:", fonts1)

    choose_font(app, NEW_FAMILY, NEW_SIZE)
    font_file = os.path.join(env.data, FONT_FILE)
    wait_until(lambda: os.path.exists(font_file), what=font_file)
    if os.path.getsize(font_file) != 76:
        raise E2EError("%s holds %d bytes, not 76" % (font_file, os.path.getsize(font_file)))

    sent2, second = print_once(app, cups, 2, env.artifacts)
    check_listing(sent2, shown)
    check_listing(second, shown)
    fonts2 = pdf_fonts(second)
    log("fonts of print 2:", fonts2)
    want = NEW_FAMILY.replace(" ", "")
    # The title in bold, the lines upright, both of the chosen family.
    if sorted(fonts2) != [want, want + "-Bold"]:
        raise E2EError("print 2 is not in %s (and its bold): %s" % (NEW_FAMILY, fonts2))
    if any(f.startswith(want) for f in fonts1):
        raise E2EError("print 1 already used %s: %s" % (NEW_FAMILY, fonts1))
    # The body grows from the default 8 pt to the chosen size.
    word = shown[0].split()[-1]
    h1, h2 = word_heights(first, word), word_heights(second, word)
    log("height of %r: print 1 %s, print 2 %s" % (word, h1, h2))
    if not h1 or not h2 or not min(h2) > max(h1) * 1.5:
        raise E2EError("the second print's text is not larger: %s -> %s" % (h1, h2))

    press_tool(app, "Koniec")
    app.answer("Pytanie", "Tak")
    if app.wait_exit() != 0:
        raise E2EError("the program exited with %s" % app.proc.returncode)


@journey
def main(env):
    run_with_queue(env, run, log=log)
