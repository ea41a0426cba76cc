"""The tip of the day closed without an edit leaves its file byte for byte as it was (final
line break, lone LF and lone CR included), then an edited tip is written with CR LF."""

import os

from atspi_driver import App, E2EError, journey, log, press_keys, wait_until
import cardfile_files as cf

TIP = os.path.join("Uwaga", "uwaga.dat")
FLAG = os.path.join("Uwaga", "wlacz.dat")


def start(env):
    app = App.launch([os.path.abspath(env.program)], cwd=env.data)
    return app, app.window("Porada dnia")


def close_by_keyboard(app, window):
    window.find(role="text").focus()
    press_keys("alt+F4")
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("uwaga exited with %s after Alt+F4" % rc)


@journey
def main(env):
    tips = [
        "Czy wiesz, że F1 otwiera pomoc?\r\nŁódź, Gdańsk i Kraków.\r\n".encode("cp1250"),
        b"jeden\r\n\r\n",
        b"unix\nmac\rkoniec",
    ]
    for stored in tips:
        with open(os.path.join(env.data, TIP), "wb") as f:
            f.write(stored)
        app, window = start(env)
        close_by_keyboard(app, window)
        cf.check_bytes(env, TIP, stored)
        cf.check_bytes(env, FLAG, b"\x01")
        log("%d bytes closed unedited come back unchanged" % len(stored))

    app, window = start(env)
    memo = window.find(role="text")
    memo.type_text("Nowa porada")
    close_by_keyboard(app, window)
    cf.check_bytes(env, TIP, b"Nowa porada")
