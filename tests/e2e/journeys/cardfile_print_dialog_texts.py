"""Qt's print dialog as the contact book's "Drukuj" opens it on a real print queue speaks
Polish: the dialog with its options opened, its "Pages" error box, the printer's properties
with every tab, and the dialog again for printing to a file. Texts that the queue's own
driver file names (its options, its model) are the printer's and are left out."""

import glob
import os
import re

from atspi_driver import App, E2EError, journey, log, press_keys, screenshot, wait_until
from private_cups import run_with_queue

# Words of Qt's English print-dialog texts that Polish never uses.
ENGLISH = set("""
advanced all auto automatic banner billing binding bottom cancel cassette collate color
colour conflicts copies current custom day definition double duplex end envelope even file
fit from general grayscale height hold immediately inches invalid job landscape
layout left location long lower manual margins middle millimeters name night none odd off
options order orientation output page pages paper points portrait preview print printer
printing priority properties range rear resolution reverse right scheduled second
selection settings setup sheet shift short side sided size source specific specify
third top tractor type upper width write
""".split())

ROLES = ("label", "push button", "toggle button", "radio button", "check box", "page tab",
         "combo box", "menu item", "list item", "table cell", "tree item", "heading",
         "text", "group box", "panel", "frame", "dialog", "alert", "tool tip")


def driver_texts(cups):
    """Every text the queue's driver file gives a reader: option, choice and group names,
    and the model's names."""
    texts = set()
    for ppd in glob.glob(os.path.join(cups.root, "etc", "ppd", "*.ppd")):
        with open(ppd, encoding="latin-1") as f:
            for line in f:
                m = re.match(r'\*(?:NickName|ModelName|ShortNickName|Manufacturer):\s*"(.*)"', line)
                if m:
                    texts.add(m.group(1))
                m = (re.match(r"\*OpenGroup:\s*[^/]+/(.+)", line)
                     or re.match(r"\*[^:\s]+(?:\s+[^/:]+)?/([^:]+):", line))
                if m:
                    texts.add(m.group(1).strip())
    return texts


def english_words(text):
    words = re.findall(r"[A-Za-z]+", text.replace("&", ""))
    return [w for w in words if w.lower() in ENGLISH]


def visible_texts(window):
    """(role, text) of every showing node of the window, combo box entries included."""
    found = []
    for n in window.walk():
        if not n.showing or n.role not in ROLES:
            continue
        for t in {n.name, n.description}:
            if t:
                found.append((n.role, t))
        if n.role == "label" and n.text:
            found.append((n.role, n.text))
        if n.role == "combo box":
            for item in n.walk():
                if item.role in ("menu item", "list item") and item.name:
                    found.append(("combo item", item.name))
    return found


def check_polish(where, window, driver, artifacts):
    texts = visible_texts(window)
    log("%s: %d texts" % (where, len(texts)))
    bad = [(role, t, english_words(t)) for role, t in texts
           if t not in driver and english_words(t)]
    if bad:
        screenshot(os.path.join(artifacts, "english-%s.png" % re.sub(r"\W+", "-", where)))
        raise E2EError("%s shows English: %s" % (
            where, "; ".join("%s %r (%s)" % (r, t, ", ".join(w)) for r, t, w in bad)))
    return texts


def show_tab(tab):
    """Clicks a tab and waits until its tab list is named after it, as Qt names the list
    after its current tab."""
    tab.mouse_click()
    tabs = tab.acc.parent
    wait_until(lambda: tabs.clear_cache() or tabs.name == tab.name,
               what=lambda: "tab %r shown (the list reads %r)" % (tab.name, tabs.name))


def run(env, cups):
    driver = driver_texts(cups)
    app = App.launch([os.path.abspath(env.program)], cwd=env.data, env=cups.env())
    app.window("Quorlin")
    app.click("Drukuj", window="Quorlin", mouse=True)
    dlg = app.window("Drukuj", role="dialog")
    dlg.find("E2E_PDF", "combo box", showing=True)
    dlg.find(re.compile(r"^&?Opcje >>$"), "push button", showing=True).click()
    dlg.find(re.compile(r"^&?Opcje <<$"), "push button", showing=True)
    for tab in dlg.find_all(role="page tab", showing=True):
        show_tab(tab)
        check_polish("the print dialog, tab %r" % tab.name, dlg, driver, env.artifacts)
    screenshot(os.path.join(env.artifacts, "print-dialog.png"))

    # A page list Qt cannot read answers with a box of its own.
    show_tab(dlg.find_all(role="page tab", showing=True)[0])
    dlg.find("Strony", "radio button", showing=True).mouse_click()
    pages = dlg.find(role="text", pred=lambda n: n.enabled, showing=True)
    pages.set_text("3-1,x")
    dlg.find(re.compile(r"^&?(Wy)?d&?rukuj$"), "push button", showing=True).click(mouse=True)
    box = app.window(lambda name: name and name != "Drukuj", role=("alert", "dialog"))
    check_polish("the page list box", box, driver, env.artifacts)
    box.find("OK", "push button", showing=True).click(mouse=True)
    app.window_gone(box)
    dlg.find("Drukuj wszystko", "radio button", showing=True).mouse_click()

    dlg.find(re.compile(r"^&?Właściwości$"), "push button", showing=True).click(mouse=True)
    props = app.window(lambda name: name and name not in ("Drukuj", "Quorlin"), role="dialog")
    log("properties window: %r" % props.name)
    tabs = props.find_all(role="page tab", showing=True)
    names = [t.name for t in tabs]
    log("properties tabs: %r" % names)
    if len(tabs) < 3:
        raise E2EError("the printer's properties have tabs %r, not page, job and advanced" % names)
    for tab in tabs:
        show_tab(tab)
        screenshot(os.path.join(env.artifacts, "properties-%d.png" % names.index(tab.name)))
        check_polish("the properties, tab %r" % tab.name, props, driver, env.artifacts)
    props.find("Anuluj", "push button", showing=True).click(mouse=True)
    # Qt keeps the properties dialog, hidden, for the next time.
    wait_until(lambda: not props.alive or not props.showing, what="the properties to close")

    # The file printer shows the output file's row instead of the queue's.
    printers = dlg.find("E2E_PDF", "combo box", showing=True)
    # The file printer is the combo box's last entry; Alt+N, its label's mnemonic, gives
    # the box the keyboard.
    press_keys("alt+n")
    press_keys("End")
    wait_until(lambda: printers.name == "Drukuj do pliku (PDF)",
               what=lambda: "the file printer chosen (reads %r)" % printers.name)
    dlg.find(re.compile(r"Plik wyjściowy"), "label", showing=True)
    check_polish("the print dialog, to a file", dlg, driver, env.artifacts)
    dlg.find("Anuluj", "push button", showing=True).click(mouse=True)
    app.window_gone(dlg)
    app.close()


@journey
def main(env):
    run_with_queue(env, run, log=log)
