"""Drives a running Qt Widgets program through the accessibility bus (AT-SPI).

Every wait polls with a deadline; nothing here blocks without bound.  Run under Debian's
/usr/bin/python3 (run_e2e.sh does), inside the buses that run_e2e.sh sets up.

    from atspi_driver import App, journey

    @journey
    def main(env):                       # env.program, env.data, env.artifacts, env.args
        app = App.launch([env.program, env.data])
        app.click("Dodaj")               # a push button by its caption, mnemonic & ignored
        app.answer_input("Definiowanie kontaktu", "Kowalski")
        app.edit("ulica").type_text("Polna 1")
        app.find("lista", "list").select("Kowalski")
        app.click("Koniec")
        app.answer("Pytanie", "Tak")     # a message box, found as a top-level window
        assert app.wait_exit() == 0

Names match exactly (after dropping "&"), or by a compiled regex, or a callable; roles are
AT-SPI role names ("push button", "text", "list", "list item", "dialog", "alert", ...).
"""

import fnmatch
import hashlib
import os
import re
import signal
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from e2e_time import TIME_FACTOR, bound  # noqa: E402,F401  (bound: for the journeys)

# A hung program must not hang the journey: every D-Bus call gives up after this.
Atspi.set_timeout(int(bound(5000)), int(bound(15000)))

# On an idle machine; every wait scales it by E2E_TIME_FACTOR (e2e_time.py).
DEFAULT_TIMEOUT = float(os.environ.get("E2E_WAIT", "10"))
POLL = 0.05
MAX_NODES = 20000  # bound on one tree walk; a huge table should not stall a search
DOUBLE_CLICK_GAP = 0.5  # above Qt's default double-click interval of 400 ms
_last_click = (-100, -100, 0.0)


class E2EError(AssertionError):
    pass


def log(*parts):
    print("[e2e %7.2f]" % (time.monotonic() - _T0), *parts, flush=True)


_T0 = time.monotonic()


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition", interval=POLL):
    """Polls predicate until it returns something truthy, which is returned.  what names the
    wait in the error; a callable is asked only then, so it can show the state at the end.
    timeout is the bound on an idle machine, scaled here by E2E_TIME_FACTOR."""
    timeout = bound(timeout)
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except (GLib.Error, LookupError, RuntimeError) as e:
            # The tree changes under us (windows closing); try again.
            last_error = e
        if time.monotonic() >= deadline:
            if callable(what):
                what = _safe(what, "condition")
            raise E2EError("timed out after %.1fs waiting for %s%s" % (
                timeout, what, " (last error: %s)" % last_error if last_error else ""))
        time.sleep(interval)
        interval = min(interval * 1.5, 0.25)


def _strip_amp(s):
    # Mnemonic markers: "&Dodaj" reads "Dodaj"; "&&" is a literal ampersand.
    return re.sub(r"&(.)", r"\1", s or "")


def _name_matches(want, name):
    if want is None:
        return True
    if callable(want):
        return bool(want(name))
    if isinstance(want, re.Pattern):
        return bool(want.search(name or ""))
    return _strip_amp(name).strip() == _strip_amp(want).strip()


def _role_matches(want, acc):
    if want is None:
        return True
    if isinstance(want, (tuple, list, set)):
        return any(_role_matches(w, acc) for w in want)
    if isinstance(want, str):
        return acc.getRoleName() == want
    return acc.getRole() == want


def _safe(fn, default=None):
    try:
        return fn()
    except Exception:
        return default


class Node:
    """One accessible object, with the actions a journey needs."""

    def __init__(self, acc, app=None):
        self.acc = acc
        self.app = app

    def __repr__(self):
        return "<%s %r>" % (self.role, self.name)

    # ---- reading
    @property
    def name(self):
        return _safe(lambda: self.acc.name, "") or ""

    @property
    def role(self):
        return _safe(lambda: self.acc.getRoleName(), "?")

    @property
    def description(self):
        return _safe(lambda: self.acc.description, "") or ""

    def states(self):
        st = _safe(lambda: self.acc.getState())
        return set(st.getStates()) if st else set()

    def has_state(self, state):
        return state in self.states()

    @property
    def enabled(self):
        return self.has_state(pyatspi.STATE_ENABLED)

    @property
    def showing(self):
        return self.has_state(pyatspi.STATE_SHOWING)

    @property
    def checked(self):
        return self.has_state(pyatspi.STATE_CHECKED)

    @property
    def alive(self):
        return not self.has_state(pyatspi.STATE_DEFUNCT) and _safe(lambda: self.acc.getRole()) is not None

    def children(self):
        self.acc.clear_cache()
        return [Node(c, self.app) for c in self.acc if c is not None]

    @property
    def text(self):
        """The text of an edit or label (Text interface), else its name."""
        t = _safe(lambda: self.acc.queryText())
        if t is not None:
            return t.getText(0, -1)
        return self.name

    def wait_text(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until the text reads expected (str, regex or callable); key events are
        asynchronous, so read after them only through this."""
        wait_until(lambda: _name_matches(expected, self.text) if not isinstance(expected, str)
                   else self.text == expected, timeout,
                   lambda: "%r to read %r (reads %r)" % (self, expected, self.text))
        return self

    @property
    def value(self):
        v = _safe(lambda: self.acc.queryValue())
        return None if v is None else v.currentValue

    def extents(self):
        c = self.acc.queryComponent()
        e = c.getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def actions(self):
        a = _safe(lambda: self.acc.queryAction())
        if a is None:
            return []
        return [a.getName(i) for i in range(a.nActions)]

    # ---- searching
    def walk(self, max_nodes=MAX_NODES):
        """Breadth-first over this node and its descendants, fresh from the program."""
        queue = [self.acc]
        seen = 0
        while queue and seen < max_nodes:
            acc = queue.pop(0)
            seen += 1
            yield Node(acc, self.app)
            try:
                acc.clear_cache()
                n = acc.childCount
            except Exception:
                continue
            for i in range(n):
                c = _safe(lambda: acc.getChildAtIndex(i))
                if c is not None:
                    queue.append(c)

    def find_all(self, name=None, role=None, pred=None, showing=None):
        """Every descendant (not this node) matching name, role, showing state and pred."""
        out = []
        nodes = self.walk()
        next(nodes)
        for n in nodes:
            if not _role_matches(role, n.acc) or not _name_matches(name, n.name):
                continue
            if showing is not None and n.showing != showing:
                continue
            if pred is not None and not _safe(lambda: pred(n), False):
                continue
            out.append(n)
        return out

    def find(self, name=None, role=None, pred=None, timeout=DEFAULT_TIMEOUT, showing=None):
        """Waits for one descendant matching name (str, regex or callable) and role."""
        found = wait_until(lambda: self.find_all(name, role, pred, showing),
                           timeout, "%s %r in %r" % (role or "node", name, self))
        return found[0]

    def exists(self, name=None, role=None, pred=None):
        return bool(self.find_all(name, role, pred))

    # ---- acting
    def do_action(self, *names):
        """Runs the first of the named actions the node offers; False when it has none."""
        a = _safe(lambda: self.acc.queryAction())
        if a is None:
            return False
        offered = [a.getName(i).lower() for i in range(a.nActions)]
        for want in names:
            if want.lower() in offered:
                return a.doAction(offered.index(want.lower()))
        return False

    def click(self, mouse=False):
        """Presses a button: its Press action, or a real mouse click at its centre."""
        wait_until(lambda: self.enabled, what="%r to be enabled" % self)
        if not mouse and self.do_action("Press", "click", "activate", "Toggle"):
            return self
        return self.mouse_click()

    def mouse_click(self, button=1, double=False):
        """A real click (X events through the registry) at the centre of the node."""
        x, y, w, h = self.extents()
        if w <= 0 or h <= 0:
            raise E2EError("%r has no area to click" % self)
        cx, cy = x + w // 2, y + h // 2
        global _last_click
        px, py, t = _last_click
        gap = time.monotonic() - t
        if abs(px - cx) < 10 and abs(py - cy) < 10 and gap < DOUBLE_CLICK_GAP:
            # Two clicks on one spot in quick succession make a double click to Qt.
            time.sleep(DOUBLE_CLICK_GAP - gap)
        Atspi.generate_mouse_event(cx, cy, "b%d%s" % (button, "d" if double else "c"))
        _last_click = (cx, cy, time.monotonic())
        return self

    def focus(self):
        """Gives the node keyboard focus and waits until it reports having it."""
        c = _safe(lambda: self.acc.queryComponent())
        if c is not None and c.grabFocus():
            if _safe(lambda: wait_until(lambda: self.has_state(pyatspi.STATE_FOCUSED), 2,
                                        "focus on %r" % self)):
                return self
        # Some widgets refuse GrabFocus; a click focuses them.
        self.mouse_click()
        wait_until(lambda: self.has_state(pyatspi.STATE_FOCUSED), what="focus on %r" % self)
        return self

    def set_text(self, text):
        """Replaces the whole text through EditableText, then checks it took."""
        e = self.acc.queryEditableText()
        e.setTextContents(text)
        wait_until(lambda: self.text == text,
                   what=lambda: "%r to read %r (reads %r)" % (self, text, self.text))
        return self

    def type_text(self, text, clear=True, verify=True):
        """Types as a person does: focus, then one key event per character, so code that
        listens to edits sees them.  "\n" presses Return.  verify=False for fields that
        show something else than was typed (passwords, input masks)."""
        self.focus()
        if clear and self.text:
            self.key("ctrl+a")
            self.key("BackSpace")
            wait_until(lambda: self.text == "", what=lambda: "%r to clear (reads %r)" % (
                self, self.text))
        for ch in text:
            if ch == "\n":
                self.key("Return")
                continue
            before = self.text
            Atspi.generate_keyboard_event(0, ch, Atspi.KeySynthType.STRING)
            # Characters missing from the keymap go through one spare keycode that the
            # registry remaps each time; the next must wait until this one has landed.
            wait_until(lambda: self.text != before,
                       what="%r to take %r (reads %r)" % (self, ch, before))
        if verify and clear and "\n" not in text:
            wait_until(lambda: self.text == text,
                       what=lambda: "%r to read %r (reads %r)" % (self, text, self.text))
        return self

    def key(self, combo):
        """Presses a key or combination, e.g. "Return", "Escape", "ctrl+a", "alt+F4"."""
        press_keys(combo)
        return self

    def select(self, item=None, index=None, mouse=None):
        """Selects an item of a list, tree or table by name or index.  A visible item is
        clicked, as a person would (so current-item signals fire too); one scrolled out of
        sight goes through the Selection or Table interface."""
        if index is None:
            found = self.find_all(name=item, pred=lambda n: n.has_state(pyatspi.STATE_SELECTABLE))
            if not found:
                raise E2EError("no item %r in %r (items: %s)" % (item, self, self.items()))
            target = found[0]
            index = target.acc.getIndexInParent()
        else:
            target = self.children()[index]
        if mouse is None:
            mouse = target.showing and _safe(lambda: target.extents()[2] > 0, False)
        if mouse:
            target.mouse_click()
        else:
            sel = _safe(lambda: self.acc.querySelection())
            tbl = _safe(lambda: self.acc.queryTable())
            if sel is not None:
                sel.clearSelection()
                sel.selectChild(index)
            elif tbl is not None:
                for r in list(tbl.getSelectedRows()):
                    tbl.removeRowSelection(r)
                tbl.addRowSelection(tbl.getRowAtIndex(index))
            else:
                raise E2EError("%r offers no way to select %r" % (self, target))
        wait_until(lambda: target.has_state(pyatspi.STATE_SELECTED),
                   what=lambda: "%r to be selected" % target)
        return target

    def activate(self, item):
        """Double-clicks an item (opens it, as Enter or a double click does)."""
        target = self.find(item, pred=lambda n: n.has_state(pyatspi.STATE_SELECTABLE))
        target.mouse_click(double=True)
        return target

    def selected(self):
        return [n for n in self.children() if n.has_state(pyatspi.STATE_SELECTED)]

    def items(self):
        """Names of the items of a list (its children that are not scroll bars)."""
        return [n.name for n in self.children()
                if n.role not in ("scroll bar", "filler", "panel")]


_MODIFIER_MASKS = {"shift": 1 << 0, "ctrl": 1 << 2, "control": 1 << 2, "alt": 1 << 3,
                   "super": 1 << 6}


def press_keys(combo):
    """Taps a key, with modifiers held: "ctrl+s", "shift+Tab", "Return", "alt+F4"."""
    parts = combo.split("+")
    mods, key = parts[:-1], parts[-1]
    mask = 0
    for m in mods:
        if m.lower() not in _MODIFIER_MASKS:
            raise E2EError("unknown modifier %r in %r" % (m, combo))
        mask |= _MODIFIER_MASKS[m.lower()]
    # Locking the modifiers needs no keycodes, which differ between X servers.
    if mask:
        Atspi.generate_keyboard_event(mask, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        _keysym_event(key)
    finally:
        if mask:
            Atspi.generate_keyboard_event(mask, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def _keysym_event(name):
    sym = _KEYSYM_CODES.get(name)
    if sym is None and len(name) == 1:
        sym = ord(name) if ord(name) < 0x100 else 0x01000000 | ord(name)
    if sym is None:
        raise E2EError("unknown key %r" % name)
    # The registry maps the keysym to whatever keycode this X server uses.
    Atspi.generate_keyboard_event(sym, None, Atspi.KeySynthType.SYM)


_KEYSYM_CODES = {
    "Return": 0xff0d, "Enter": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "BackSpace": 0xff08,
    "Delete": 0xffff, "Home": 0xff50, "End": 0xff57, "Left": 0xff51, "Up": 0xff52,
    "Right": 0xff53, "Down": 0xff54, "Page_Up": 0xff55, "Page_Down": 0xff56,
    "space": 0x20, "Insert": 0xff63,
    "F1": 0xffbe, "F2": 0xffbf, "F3": 0xffc0, "F4": 0xffc1, "F5": 0xffc2, "F6": 0xffc3,
    "F7": 0xffc4, "F8": 0xffc5, "F9": 0xffc6, "F10": 0xffc7, "F11": 0xffc8, "F12": 0xffc9,
}


WINDOW_ROLES = None  # any top-level child of the application counts as a window


class App(Node):
    """A program started by the journey, found on the accessibility bus by its process id."""

    def __init__(self, proc, acc):
        super().__init__(acc, self)
        self.proc = proc

    @classmethod
    def launch(cls, argv, cwd=None, env=None, timeout=20, stdout=None, name=None, stderr=None):
        """Starts argv and waits until it shows a window on the bus.  The application is told
        apart by process id, or by its accessible name (the Qt application name) when name
        is given, as for a program started through a wrapper script.  stdout and stderr are
        handed to the process as they are (a file to read what it printed)."""
        argv = [str(a) for a in argv]
        log("launch", " ".join(argv))
        full_env = dict(os.environ)
        full_env.update(env or {})
        # Qt 6.4 stays off the registry when this is set; see run_e2e.sh.
        full_env.pop("AT_SPI_BUS_ADDRESS", None)
        proc = subprocess.Popen(argv, cwd=cwd, env=full_env, start_new_session=True,
                                stdout=stdout, stderr=stderr, stdin=subprocess.DEVNULL)
        run_dir = os.environ.get("E2E_RUN_DIR")
        if run_dir:
            # So run_e2e.sh can kill it even if this process is killed first.
            with open(os.path.join(run_dir, "pgids"), "a") as f:
                f.write("%d\n" % proc.pid)

        def registered():
            if proc.poll() is not None:
                raise E2EError("%s exited with %s before it showed a window" % (argv[0], proc.returncode))
            desktop = pyatspi.Registry.getDesktop(0)
            desktop.clear_cache()
            for i in range(desktop.childCount):
                a = _safe(lambda: desktop.getChildAtIndex(i))
                if a is None:
                    continue
                mine = (_safe(lambda: a.name) == name) if name is not None \
                    else _safe(lambda: a.get_process_id()) == proc.pid
                if mine and _safe(lambda: a.childCount, 0) > 0:
                    return a
            return None

        try:
            acc = wait_until(registered, timeout, "%s on the accessibility bus" % argv[0])
        except BaseException:
            cls._kill(proc)
            raise
        app = cls(proc, acc)
        _LIVE.append(app)
        log("up:", app.name, "windows:", [w.name for w in app.windows()])
        return app

    def windows(self):
        """Top-level windows: the main window and every open dialog, modal or not."""
        return self.children()

    def window(self, name=None, role=WINDOW_ROLES, timeout=DEFAULT_TIMEOUT):
        def look():
            for w in self.windows():
                if _role_matches(role, w.acc) and _name_matches(name, w.name) and w.alive:
                    return w
            return None
        return wait_until(look, timeout, lambda: "window %r (open: %s)" % (
            name, [w.name for w in _safe(self.windows, [])]))

    def window_gone(self, which, timeout=DEFAULT_TIMEOUT):
        """Waits until a window (a Node, or any window of that name) has closed."""
        def gone():
            if self.proc.poll() is not None:
                return True
            for w in self.windows():
                if isinstance(which, Node):
                    # By object path: a second dialog of the same title is another window.
                    if w.acc.path == which.acc.path:
                        return False
                elif _name_matches(which, w.name):
                    return False
            return True
        wait_until(gone, timeout, "window %r to close" % (which,))

    def click(self, name, role="push button", window=None, timeout=DEFAULT_TIMEOUT, mouse=False):
        """Clicks a button by its caption, in one window or in any."""
        where = self.window(window, timeout=timeout) if window is not None else self
        node = where.find(name, role, timeout=timeout, showing=True)
        log("click", repr(node))
        return node.click(mouse=mouse)

    def edit(self, name, window=None, timeout=DEFAULT_TIMEOUT):
        """An edit field by its accessible name."""
        where = self.window(window, timeout=timeout) if window is not None else self
        return where.find(name, ("text", "password text", "entry", "spin button", "combo box"),
                          timeout=timeout)

    def answer(self, title, button, timeout=DEFAULT_TIMEOUT):
        """Waits for the dialog titled title, clicks button, waits for it to close."""
        dlg = self.window(title, timeout=timeout)
        log("dialog %r: %r" % (title, dialog_text(dlg)))
        dlg.find(button, "push button", timeout=timeout).click()
        self.window_gone(dlg, timeout)
        return dlg

    def answer_input(self, title, text, ok="OK", timeout=DEFAULT_TIMEOUT, typing=False):
        """Fills the line edit of an input dialog and confirms it."""
        dlg = self.window(title, timeout=timeout)
        field = dlg.find(role=("text", "spin button", "combo box"), timeout=timeout)
        log("input %r <- %r" % (title, text))
        if typing:
            field.type_text(text)
        else:
            field.set_text(text)
        dlg.find(ok, "push button", timeout=timeout).click()
        self.window_gone(dlg, timeout)
        return dlg

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.proc.wait(bound(timeout))
        except subprocess.TimeoutExpired:
            raise E2EError("program still running after %.1fs" % bound(timeout))

    def close(self):
        self._kill(self.proc)
        if self in _LIVE:
            _LIVE.remove(self)

    @staticmethod
    def _kill(proc):
        if proc.poll() is not None:
            return
        try:
            os.killpg(proc.pid, signal.SIGTERM)
            proc.wait(3)
        except (subprocess.TimeoutExpired, ProcessLookupError):
            _safe(lambda: os.killpg(proc.pid, signal.SIGKILL))
            _safe(lambda: proc.wait(3))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


_LIVE = []


def dialog_text(window):
    """The message a dialog shows: the names/texts of its labels."""
    return " | ".join(n.text for n in window.find_all(role="label") if n.text)


def dump_tree(node, out=None, max_nodes=3000):
    """Writes the accessible tree below node, one line per object, indented by depth."""
    lines = []

    def rec(acc, depth):
        if len(lines) >= max_nodes:
            return
        n = Node(acc)
        extra = ""
        t = _safe(lambda: acc.queryText())
        if t is not None:
            extra = " text=%r" % _safe(lambda: t.getText(0, 200), "")
        states = sorted(pyatspi.stateToString(s) for s in n.states()
                        if s in (pyatspi.STATE_FOCUSED, pyatspi.STATE_SELECTED,
                                 pyatspi.STATE_CHECKED, pyatspi.STATE_SHOWING))
        disabled = "" if n.enabled else " DISABLED"
        lines.append("%s%s %r%s%s %s" % ("  " * depth, n.role, n.name, extra, disabled,
                                          ",".join(states)))
        _safe(acc.clear_cache)
        for i in range(_safe(lambda: acc.childCount, 0)):
            c = _safe(lambda: acc.getChildAtIndex(i))
            if c is not None:
                rec(c, depth + 1)

    rec(node.acc if isinstance(node, Node) else node, 0)
    text = "\n".join(lines) + "\n"
    if out:
        with open(out, "w") as f:
            f.write(text)
    return text


def screenshot(path):
    """The whole virtual screen as PNG (ImageMagick's import)."""
    try:
        subprocess.run(["import", "-window", "root", path], timeout=bound(15), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path
    except Exception as e:
        log("screenshot failed:", e)
        return None


# What the programs may leave in a data folder once they have ended: relative paths, letter
# case ignored, fnmatch patterns. A lock file, a temporary file of a write or anything else
# is a leftover.
DATA_FILES = [
    "vaulter_config.dat",
    "admini/siec.dat", "admini/historia.dat", "admini/wer.dat", "admini/firma.dat",
    "admini/dane_kop_1.dat", "admini/dane_kop_log_1.dat", "admini/dane_kop_ori_1.dat",
    "admini/dane_kop_for.dat", "admini/data_ar.dat", "admini/data_adr.dat",
    "admini/data_or.dat", "admini/data_odr.dat", "admini/27.txt",
    # newsboard's downloads
    "admini/nazwy.txt", "admini/*.jpg", "admini/velmar*.txt", "admini/opis_*.txt",
    "notatki/velmar_nazwy_tematow.dat", "notatki/velmar_id_tematow.dat",
    "font/font_mavisto.dat",
    "dokumenty/nrkp.dat", "dokumenty/nrkw.dat", "dokumenty/kptresc.dat",
    "dokumenty/kwtresc.dat",
    "terminarz/*.dat",
    "uwaga/uwaga.dat", "uwaga/wlacz.dat",
    # saved under names the user gives
    "*.kpw", "koperty/*.pro",
]


def data_files(folder):
    """Every file below folder, relative, "/" between folders."""
    out = []
    for root, dirs, files in os.walk(folder):
        for f in files:
            out.append(os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/"))
    return sorted(out)


def data_state(folder):
    """Each file's size, modification time and digest, to show that nothing was written."""
    state = {}
    for rel in data_files(folder):
        path = os.path.join(folder, rel)
        st = os.stat(path)
        with open(path, "rb") as f:
            state[rel] = (st.st_size, st.st_mtime_ns, hashlib.sha256(f.read()).hexdigest())
    return state


def leftovers(folder, seeded=(), allowed=()):
    """Files below folder that neither the seed held nor the programs may write."""
    stray = []
    for rel in data_files(folder):
        if rel in seeded:
            continue
        name = rel.rsplit("/", 1)[-1]
        low = rel.lower()
        # Hidden names are what locks and unfinished writes use; the programs write none.
        if not name.startswith(".") and any(
                fnmatch.fnmatchcase(low, p.lower()) for p in list(DATA_FILES) + list(allowed)):
            continue
        stray.append(rel)
    return stray


class Env:
    """What run_e2e.sh hands the journey."""

    def __init__(self):
        self.program = os.environ.get("E2E_PROGRAM", "")
        self.data = os.environ.get("E2E_DATA", "")
        self.artifacts = os.environ.get("E2E_ARTIFACTS", os.getcwd())
        self.run_dir = os.environ.get("E2E_RUN_DIR", "")
        self.args = sys.argv[1:]
        # The seed's own files may stay; a journey names what else it puts there itself.
        self.seeded = set(data_files(self.data)) if self.data else set()
        self.allowed = []

    def allow_files(self, *patterns):
        """Files the journey itself puts into the data folder (fnmatch, case ignored)."""
        self.allowed.extend(patterns)

    def check_no_leftovers(self, timeout=5):
        """After every program has ended, the data folder holds only what they may write.
        A process that was just signalled may still be on its way out; wait for it."""
        if not self.data:
            return
        wait_until(lambda: not leftovers(self.data, self.seeded, self.allowed), timeout,
                   lambda: "a data folder without leftovers (stray: %s)" % ", ".join(
                       leftovers(self.data, self.seeded, self.allowed)))


class _Deadline(BaseException):
    pass


def journey(fn):
    """Runs fn(env) as the whole script: exit 0 on success; on failure a screenshot and tree
    dump go to E2E_ARTIFACTS and the exit code is 1.  Use as a decorator at module level.
    After fn the programs still running are ended and the data folder must hold no
    leftovers (Env.check_no_leftovers)."""
    env = Env()
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    deadline = os.environ.get("E2E_DEADLINE")
    if deadline:
        # Leaves time for the screenshot before run_e2e.sh's own limit strikes.
        left = int(deadline) - int(time.time())

        def on_alarm(*_):
            raise _Deadline("journey ran out of time")
        signal.signal(signal.SIGALRM, on_alarm)
        signal.alarm(max(1, left))
    rc = 0
    try:
        fn(env)
        for app in list(_LIVE):
            app.close()
        env.check_no_leftovers()
        log("PASS", name)
    except (Exception, _Deadline) as e:
        rc = 1
        log("FAIL", name, "-", e)
        traceback.print_exc()
        for app in list(_LIVE):
            if app.proc.poll() is not None:
                log("the program had already exited, code %s" % app.proc.returncode)
        signal.alarm(0)
        os.makedirs(env.artifacts, exist_ok=True)
        shot = screenshot(os.path.join(env.artifacts, name + ".png"))
        for app in list(_LIVE):
            _safe(lambda: dump_tree(app, os.path.join(env.artifacts, name + ".tree.txt")))
        log("artifacts:", shot or "(no screenshot)", env.artifacts)
    finally:
        signal.alarm(0)
        for app in list(_LIVE):
            app.close()
    sys.exit(rc)
