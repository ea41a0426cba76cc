"""A desktop user's first start of an installed suite, through its menu entries: the contact
book comes up in a data folder made from the installed skeleton, without an error box; its
"Terminarz" starts the installed planner; the planner's own entry opens the same folder.

Argument: the install prefix. HOME and XDG_DATA_HOME are the run's private ones."""

import os
import shlex
import subprocess
import time

from atspi_driver import App, E2EError, data_files, dialog_text, journey, log, wait_until
import cardfile_files as cf

# The skeleton as the sources hold it; placeholders that keep empty folders are not data.
SKELETON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                        "data", "skeleton")


def menu_command(prefix, entry):
    path = os.path.join(prefix, "share", "applications", entry)
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    exec_line = next(l[len("Exec="):] for l in lines if l.startswith("Exec="))
    # No field codes: the entries take no files.
    return shlex.split(exec_line)


BOXES = ("alert", "dialog")


def only_window(app, name):
    """The program's own window is up and nothing else. An error box bears the program's
    name for its caption too; it tells itself apart by its role."""
    wait_until(lambda: any(w.name == name and w.role not in BOXES for w in app.windows()),
               what=lambda: "the window %r (open: %r)" % (name, boxes(app)))
    if [w.name for w in app.windows()] != [name] or any(w.role in BOXES for w in app.windows()):
        raise E2EError("open windows %r, expected only the window %r" % (boxes(app), name))


def boxes(app):
    return [(w.name, w.role, dialog_text(w)) for w in app.windows()]


def working_in(pid, folder):
    try:
        return os.readlink("/proc/%s/cwd" % pid) == os.path.realpath(folder)
    except OSError:
        return False


def running(pid):
    # A zombie has ended; whoever it was handed to may not have reaped it yet.
    try:
        with open("/proc/%s/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def check_made_from_skeleton(data):
    for root, dirs, files in os.walk(SKELETON):
        rel = os.path.relpath(root, SKELETON)
        if not os.path.isdir(os.path.join(data, rel)):
            raise E2EError("the data folder lacks the folder %s" % rel)
        for name in files:
            if name == ".gitkeep":
                continue
            with open(os.path.join(root, name), "rb") as f:
                want = f.read()
            try:
                with open(os.path.join(data, rel, name), "rb") as f:
                    got = f.read()
            except OSError:
                raise E2EError("the data folder lacks %s" % os.path.join(rel, name))
            if got != want:
                raise E2EError("%s differs from the skeleton's" % os.path.join(rel, name))
    stray = [rel for rel in data_files(data) if rel.endswith(".gitkeep")]
    if stray:
        raise E2EError("placeholders copied: %r" % stray)


@journey
def main(env):
    prefix = env.args[0]
    home = os.environ["HOME"]
    data = os.path.join(os.environ["XDG_DATA_HOME"], "quorlin", "dane")
    if os.path.exists(data):
        raise E2EError("%s exists before the first start" % data)

    # A menu starts the entry in the home folder, not in any data folder.
    argv = menu_command(prefix, "quorlin-cardfile.desktop")
    app = App.launch(argv, cwd=home)
    only_window(app, "Quorlin")
    check_made_from_skeleton(data)
    made = os.stat(data).st_ino
    # The contact book took the made folder for its data folder.
    env.data = data
    env.seeded = set(data_files(data))
    cf.check_bytes(env, cf.CONFIG, cf.config_bytes(os.path.realpath(data)))
    log("contact book up in", data)

    # The installed programs find each other: "Terminarz" starts the planner beside it.
    day = time.strftime("%Y-%m-%d")
    day_file = os.path.join(data, "TERMINARZ", day + ".dat")
    cf.press(app, "Terminarz")
    wait_until(lambda: os.path.exists(day_file), timeout=20, what="the planner's day file")
    planner = os.path.join(os.path.dirname(os.path.realpath(argv[0])), "..", "libexec",
                           "quorlin", "terminy")
    pids = [p for p in subprocess.run(["pgrep", "-f", "^" + os.path.realpath(planner)],
                                      capture_output=True, text=True).stdout.split()
            if working_in(p, data)]
    if not pids:
        raise E2EError("the planner that started is not the installed one")
    subprocess.run(["kill"] + pids)
    # Ended before its own entry starts it again: one planner per data folder.
    wait_until(lambda: not any(running(p) for p in pids), timeout=10, what="the planner to end")
    log("installed planner started:", pids)
    cf.end_with_koniec(app)

    # The planner's entry: the same folder, used as it is.
    os.remove(day_file)
    app = App.launch(menu_command(prefix, "quorlin-terminy.desktop"), cwd=home)
    only_window(app, "Fenwary " + day)
    if os.stat(data).st_ino != made or not os.path.exists(os.path.join(data, cf.CONFIG)):
        raise E2EError("the second start made the data folder anew")
    if not os.path.exists(day_file):
        raise E2EError("the planner did not open its day in %s" % data)
    app.click("Zamknij")
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("the planner exited with %s" % rc)
    log("planner ended in the same folder")
