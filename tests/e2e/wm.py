"""The window manager's side of a program's windows (wmctrl, xdotool, xprop): which of them
it manages, its close request (what its close box sends) and Alt+F4 as a person presses it,
and what a window asks of it.

Windows are told apart by X window id; a program's windows by its process id.
"""

import subprocess

from atspi_driver import E2EError, log, wait_until

# Motif window-manager hints: the flag that the functions field counts, and its close bit.
_MWM_HINTS_FUNCTIONS = 1 << 0
_MWM_FUNC_ALL = 1 << 0
_MWM_FUNC_CLOSE = 1 << 5


def _run(argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=10)


def windows_of(pid):
    """{window id: title} of every window of the process that the window manager manages."""
    out = _run(["wmctrl", "-lp"]).stdout
    found = {}
    for line in out.splitlines():
        parts = line.split(None, 4)
        if len(parts) >= 4 and parts[2] == str(pid):
            found[int(parts[0], 16)] = parts[4] if len(parts) > 4 else ""
    return found


def new_window(pid, before, timeout=10):
    """Waits for a window of the process that was not among before; its id."""
    def appeared():
        fresh = [w for w in windows_of(pid) if w not in before]
        return fresh[0] if len(fresh) == 1 else None
    wid = wait_until(appeared, timeout, lambda: "a new window of %d (has %r, had %r)" % (
        pid, windows_of(pid), before))
    log("window %#x: %r" % (wid, windows_of(pid).get(wid)))
    return wid


def managed(wid):
    out = _run(["wmctrl", "-l"]).stdout
    return any(int(line.split()[0], 16) == wid for line in out.splitlines() if line.strip())


def wait_gone(wid, timeout=10):
    wait_until(lambda: not managed(wid), timeout, "window %#x to close" % wid)


def close_box(wid):
    """The window manager's close request, as its close box sends it (WM_DELETE_WINDOW)."""
    log("close request to %#x" % wid)
    _run(["wmctrl", "-i", "-c", "%#x" % wid])


def activate(wid, timeout=10):
    _run(["wmctrl", "-i", "-a", "%#x" % wid])

    def active():
        out = _run(["xdotool", "getactivewindow"]).stdout.strip()
        return out.isdigit() and int(out) == wid
    wait_until(active, timeout, "window %#x to be active" % wid)


def alt_f4(wid):
    """Alt+F4 on the keyboard with the window active, which the window manager turns into
    its close request."""
    activate(wid)
    log("Alt+F4 on %#x" % wid)
    _run(["xdotool", "key", "alt+F4"])


def offers_close(wid):
    """Whether the window lets the window manager offer a close box (its Motif hints)."""
    out = _run(["xprop", "-id", "%#x" % wid, "_MOTIF_WM_HINTS"]).stdout
    if "=" not in out:
        return True  # no hints: the window manager's own choice, a close box
    fields = [int(v.strip(), 16) for v in out.split("=", 1)[1].split(",")]
    flags, functions = fields[0], fields[1]
    if not flags & _MWM_HINTS_FUNCTIONS:
        return True
    if functions & _MWM_FUNC_ALL:
        # "All but the ones listed".
        return not functions & _MWM_FUNC_CLOSE
    return bool(functions & _MWM_FUNC_CLOSE)


def expect_close_box(wid, wanted, what):
    if offers_close(wid) != wanted:
        raise E2EError("%s %s the window manager for a close box" % (
            what, "does not ask" if wanted else "asks"))
