"""The font dialog of both programs: Escape, wherever the focus is in it, cancels all of it."""

import os

from atspi_driver import E2EError, log, press_keys
import cardfile_files as cf
import wm

FONT = os.path.join("FONT", "font_mavisto.dat")


def stored_font(env):
    return cf.read(env, FONT) if os.path.exists(os.path.join(env.data, FONT)) else None


def escape_cancels(app, env, wid, focus_role):
    """The dialog open as window wid: focus its first showing `focus_role`, press Escape."""
    stored = stored_font(env)
    wm.expect_caption(wid, "Czcionka", "the font dialog")
    dialog = app.window("Czcionka", role="dialog")
    dialog.find_all(role=focus_role, showing=True)[0].focus()
    press_keys("Escape")
    wm.wait_gone(wid)
    if stored_font(env) != stored:
        raise E2EError("Escape in the font dialog stored a font")
    log("Escape closed the font dialog, nothing stored")
