"""The window manager's side of a program's windows (wmctrl, xdotool, xprop): which of them
it manages, its close request (what its close box sends) and Alt+F4 as a person presses it,
and what a window asks of it.

Windows are told apart by X window id; a program's windows by its process id.
"""

import subprocess

from atspi_driver import E2EError, bound, log, wait_until

# Motif window-manager hints: the flag that the functions field counts, and its close bit.
_MWM_HINTS_FUNCTIONS = 1 << 0
_MWM_FUNC_ALL = 1 << 0
_MWM_FUNC_CLOSE = 1 << 5


def _run(argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=bound(10))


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


def _property_bytes(wid, name):
    """The raw bytes of an 8-bit property of the window; None when it has none."""
    out = _run(["xprop", "-id", "%#x" % wid, "-f", name, "8x", name]).stdout.strip()
    if "=" not in out:
        return None
    values = out.split("=", 1)[1].strip()
    if not values:
        return b""
    return bytes(int(v.strip(), 16) for v in values.split(",") if v.strip())


def caption(wid):
    """The window's name as the window manager reads it: _NET_WM_NAME, and WM_NAME beside it
    for the managers that read only that; (net, legacy), each None when the window has none."""
    net = _property_bytes(wid, "_NET_WM_NAME")
    legacy = _property_bytes(wid, "WM_NAME")
    return (None if net is None else net.decode("utf-8"),
            None if legacy is None else legacy.decode("latin-1"))


def expect_caption(wid, wanted, what):
    """Both names of the window read wanted exactly (WM_NAME only where Latin-1 holds it)."""
    net, legacy = caption(wid)
    if net != wanted:
        raise E2EError("%s is named %r for the window manager, not %r" % (what, net, wanted))
    try:
        wanted_legacy = wanted.encode("latin-1").decode("latin-1")
    except UnicodeEncodeError:
        wanted_legacy = None
    if wanted_legacy is not None and legacy not in (None, wanted_legacy):
        raise E2EError("%s has WM_NAME %r, not %r" % (what, legacy, wanted_legacy))
    log("%s: caption %r" % (what, net))


def stacking():
    """Managed windows from the bottom of the stack to its top."""
    out = _run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
    if "#" not in out:
        return []
    return [int(v.strip(), 16) for v in out.split("#", 1)[1].split(",") if v.strip()]


def active_window():
    out = _run(["xdotool", "getactivewindow"]).stdout.strip()
    return int(out) if out.isdigit() else None


def expect_above_and_active(box, below, what, timeout=10):
    """The box is stacked above the window below it and is the active window."""
    def placed():
        order = stacking()
        return (box in order and below in order and order.index(box) > order.index(below)
                and active_window() == box)
    wait_until(placed, timeout, lambda: "%s %#x above %#x and active (stack %s, active %s)" % (
        what, box, below, ["%#x" % w for w in stacking()], active_window()))
    log("%s %#x is above %#x and active" % (what, box, below))


def _numbers(out):
    return [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()] if "=" in out else []


def work_area():
    """(x, y, width, height) of the screen that windows may take (_NET_WORKAREA)."""
    values = _numbers(_run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c",
                            "_NET_WORKAREA"]).stdout)
    if len(values) < 4:
        raise E2EError("the window manager gives no work area")
    return tuple(values[:4])


def frame(wid):
    """(x, y, width, height) of the window with the frame the window manager drew around it;
    None until the manager has said how wide its frame is."""
    extents = _numbers(_run(["xprop", "-id", "%#x" % wid, "-f", "_NET_FRAME_EXTENTS", "32c",
                             "_NET_FRAME_EXTENTS"]).stdout)
    if len(extents) != 4:
        return None
    info = {}
    for line in _run(["xwininfo", "-id", "%#x" % wid]).stdout.splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    try:
        x, y = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
        w, h = int(info["Width"]), int(info["Height"])
    except (KeyError, ValueError):
        return None
    left, right, top, bottom = extents
    return x - left, y - top, w + left + right, h + top + bottom
