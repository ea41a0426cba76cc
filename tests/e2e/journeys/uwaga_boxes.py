"""The boxes of failed writes at the tip's close open above the tip, which stays on top of
every other window, one after the other, each the active window, so the user can answer them
with the keyboard; the files stay as they were."""

import os
import stat

from atspi_driver import App, E2EError, journey, log, press_keys, wait_until
import cardfile_files as cf
import wm

TIP = os.path.join("Uwaga", "uwaga.dat")
FLAG = os.path.join("Uwaga", "wlacz.dat")


def read_only(env, rel):
    path = os.path.join(env.data, rel)
    os.chmod(path, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)


@journey
def main(env):
    stored_tip = "Porada na dziś\r\n".encode("cp1250")
    cases = [
        ("both files read-only", [TIP, FLAG], 2),
        ("the flag read-only", [FLAG], 1),
    ]
    for label, locked, boxes in cases:
        log("--", label)
        for rel, data in ((TIP, stored_tip), (FLAG, b"\x01")):
            path = os.path.join(env.data, rel)
            if os.path.exists(path):
                os.chmod(path, 0o644)
            with open(path, "wb") as f:
                f.write(data)
        for rel in locked:
            read_only(env, rel)

        app = App.launch([os.path.abspath(env.program)], cwd=env.data)
        window = app.window("Porada dnia")
        pid = app.proc.pid
        tips = wm.windows_of(pid)
        if len(tips) != 1:
            raise E2EError("the tip shows %d windows: %r" % (len(tips), tips))
        tip = next(iter(tips))
        wm.expect_caption(tip, "Porada dnia", "the tip window")

        window.find(role="text").focus()
        known = set(tips)
        press_keys("alt+F4")
        for n in range(boxes):
            box = wm.new_window(pid, known)
            known.add(box)
            wm.expect_above_and_active(box, tip, "error box %d" % (n + 1))
            wm.expect_caption(box, "Porada dnia", "error box %d" % (n + 1))
            dialog = app.window(lambda name: True, role="alert")
            log("box %d says %r" % (n + 1, [l.text for l in dialog.find_all(role="label")]))
            # Answered blind, as a user would whose box came up where the keyboard is.
            press_keys("Return")
            wm.wait_gone(box)
        rc = app.wait_exit()
        if rc != 0:
            raise E2EError("uwaga exited with %s" % rc)
        cf.check_bytes(env, TIP, stored_tip)
        cf.check_bytes(env, FLAG, b"\x01")
        for rel in (TIP, FLAG):
            os.chmod(os.path.join(env.data, rel), 0o644)
