"""The planner's caption is its title and the day exactly as given, "[*]" and "&" included,
or a space and the day without a title; its print and font dialogs carry their own captions,
and Escape in the font dialog cancels it, storing nothing."""

import os
import time

from atspi_driver import App, E2EError, journey
import font_dialog
import wm


def start(env, args):
    app = App.launch([os.path.abspath(env.program)] + args, cwd=env.data)
    window = wm.new_window(app.proc.pid, {})
    return app, window


def end(app, window):
    wm.close_box(window)
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("the planner exited with %s" % rc)


@journey
def main(env):
    day = time.strftime("%Y-%m-%d")
    for args, caption in (([], " " + day),
                          (["Fenwary"], "Fenwary " + day),
                          (["Biuro [*] & Co"], "Biuro [*] & Co " + day),
                          (["[*][*] Zespół [*]"], "[*][*] Zespół [*] " + day)):
        app, window = start(env, args)
        wm.expect_caption(window, caption, "the planner started with %r" % args)
        if args == ["Biuro [*] & Co"]:
            pid = app.proc.pid
            before = wm.windows_of(pid)
            app.click("Drukuj", mouse=True)
            printing = wm.new_window(pid, before)
            wm.expect_caption(printing, "Drukuj", "the print dialog")
            wm.expect_above_and_active(printing, window, "the print dialog")
            app.answer("Drukuj", "Anuluj")

            before = wm.windows_of(pid)
            app.click("Czcionka", mouse=True)
            font_dialog.escape_cancels(app, env, wm.new_window(pid, before), "text")
        end(app, window)
