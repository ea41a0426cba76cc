"""What a print job put on paper, read from the document that the print queue received.

The queue's own output is no use for this: the PDF queue's PostScript step turns the fonts
into Type 3 glyphs without a text layer.  The job file is the document the program sent.
Texts and their boxes come from pdftotext -bbox, faces from pdffonts, pictures of the pages
from pdftoppm (saved for a person to look at).

Positions are checked in print units from the top-left corner of the printable area:
a print unit is the printer's resolution divided by 25 device pixels, rounded, and the
programs print at 600 pixels per inch.
"""

import os
import re
import shutil
import struct
import subprocess
import sys

from atspi_driver import E2EError, bound, log

DPI = 600
UNIT_PX = round(DPI / 25)            # 24 device pixels
UNIT_PT = UNIT_PX * 72.0 / DPI       # 2.88 points, 1.016 mm
TOLERANCE_PT = 0.5 * 72 / 25.4       # half a millimetre

TOOLS = {"pdftotext": "poppler-utils", "pdffonts": "poppler-utils", "pdftoppm": "poppler-utils",
         "fc-match": "fontconfig"}


def skip_without_tools():
    for tool, package in TOOLS.items():
        if not shutil.which(tool):
            print("e2e: SKIP: %s missing (apt-get install %s)" % (tool, package))
            sys.exit(77)


def _run(*argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=bound(30), check=True).stdout


class Word:
    def __init__(self, text, x0, y0, x1, y1):
        self.text, self.x0, self.y0, self.x1, self.y1 = text, x0, y0, x1, y1

    def __repr__(self):
        return "%r@(%.2f, %.2f)" % (self.text, self.x0, self.y0)


class Page:
    """One page: its size and words in points from the sheet's top-left corner."""

    def __init__(self, number, width, height, words):
        self.number, self.width, self.height, self.words = number, width, height, words

    def lines(self):
        """Runs of words that share a baseline, in reading order, as (first word, text)."""
        out = []
        for w in self.words:
            if out and abs(out[-1][-1].y1 - w.y1) < 0.5 and w.x0 >= out[-1][-1].x0:
                out[-1].append(w)
            else:
                out.append([w])
        return [(ws[0], " ".join(x.text for x in ws), ws) for ws in out]

    def phrases(self, text):
        """Every place where the words of text stand one after another on one line."""
        want = text.split()
        found = []
        for _, _, ws in self.lines():
            for i in range(len(ws) - len(want) + 1):
                if [w.text for w in ws[i:i + len(want)]] == want:
                    found.append(ws[i:i + len(want)])
        return found


def read_pages(pdf):
    html = _run("pdftotext", "-bbox", pdf, "-")
    pages = []
    for m in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', html, re.S):
        words = [Word(_unescape(t), float(a), float(b), float(c), float(d)) for a, b, c, d, t in
                 re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                            r'yMax="([\d.]+)">([^<]*)</word>', m.group(3))]
        pages.append(Page(len(pages) + 1, float(m.group(1)), float(m.group(2)), words))
    return pages


def _unescape(t):
    return t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&amp;", "&")


def fonts(pdf):
    """Face names of the document, without subset tags."""
    rows = _run("pdffonts", pdf).splitlines()[2:]
    return sorted({re.sub(r"^[A-Z]{6}\+", "", r.split()[0]) for r in rows if r.strip()})


def face(pattern):
    """The PostScript name of the face fontconfig gives for a pattern ("Sans Serif:bold"),
    as pdffonts names it."""
    return _run("fc-match", "-f", "%{postscriptname}", pattern).strip()


def font_settings(face_name, points):
    """The print font record (FONT/font_mavisto.dat): black, plain, face and size."""
    name = face_name.encode("cp1250")
    return (struct.pack("<i", 0) + bytes([len(name)]) + name + bytes(60 - len(name)) + bytes(3)
            + struct.pack("<i", points) + bytes([0]) + bytes(3))


def render(pdf, page, png):
    """A picture of one page, for a person to look at."""
    base = png[:-4] if png.endswith(".png") else png
    _run("pdftoppm", "-r", "75", "-f", str(page), "-l", str(page), "-png", "-singlefile", pdf, base)
    log("page %d of %s rendered to %s" % (page, os.path.basename(pdf), base + ".png"))


class Sheet:
    """A page read against print units from the printable area's corner at origin (points)."""

    def __init__(self, page, origin=(0.0, 0.0)):
        self.page = page
        self.origin = origin
        self.faults = []

    def point(self, x, y):
        return self.origin[0] + x * UNIT_PT, self.origin[1] + y * UNIT_PT

    def expect(self, text, x, y):
        """text stands with its top-left corner at (x, y) print units, within half a
        millimetre; returns its words.  Of several occurrences the nearest counts."""
        px, py = self.point(x, y)
        found = self.page.phrases(text)
        if not found:
            self.faults.append("page %d: no %r (lines: %s)" % (
                self.page.number, text, [t for _, t, _ in self.page.lines()]))
            return None
        best = min(found, key=lambda ws: abs(ws[0].x0 - px) + abs(ws[0].y0 - py))
        w = best[0]
        if abs(w.x0 - px) > TOLERANCE_PT or abs(w.y0 - py) > TOLERANCE_PT:
            self.faults.append(
                "page %d: %r at (%.2f, %.2f) mm, expected (%.2f, %.2f) mm, that is %s units" % (
                    self.page.number, text, mm(w.x0 - self.origin[0]), mm(w.y0 - self.origin[1]),
                    mm(px - self.origin[0]), mm(py - self.origin[1]), (x, y)))
        return best

    def check(self, what):
        if self.faults:
            raise E2EError("%s:\n  %s" % (what, "\n  ".join(self.faults)))
        log("%s: every text in place" % what)


def mm(points):
    return points * 25.4 / 72


def print_through_dialog(app, cups, press, artifacts, name):
    """Presses the print button (press()), confirms Qt's print dialog on the private queue,
    waits for the job; returns the path of a copy of the job's document."""
    before = cups.last_job()
    press()
    dlg = app.window("Drukuj", role="dialog")
    # The queue the journey set up must be the one picked, as the default.
    dlg.find("E2E_PDF", "combo box", showing=True)
    dlg.find(re.compile(r"^&?(Wy)?d&?rukuj$"), "push button", showing=True).click()
    app.window_gone(dlg)
    job, out = cups.wait_pdf(before, timeout=40)
    sent = os.path.join(artifacts, name + ".pdf")
    shutil.copyfile(cups.job_file(job), sent)
    # The backend names files by job title, so the next job could overwrite this one.
    shutil.move(out, os.path.join(artifacts, name + ".queue.pdf"))
    log("%s: job %d, %d bytes sent" % (name, job, os.path.getsize(sent)))
    return sent
