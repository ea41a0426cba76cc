"""A lock file that a killed copy left in the data folder, whose process id now belongs to a
copy of the same program running on another folder: the file reads as that copy's own lock."""

import os
import shutil
import tempfile

from atspi_driver import App, E2EError, log


def plant(env, argv, caption, lock):
    """Starts argv on a copy of the data folder and waits for its window caption, then puts
    its lock file into the data folder.  Returns that copy and its folder (below the run
    folder, which goes with the run)."""
    other = tempfile.mkdtemp(prefix="e2e-other.", dir=env.run_dir or None)
    shutil.copytree(env.data, other, dirs_exist_ok=True)
    app = App.launch(argv, cwd=other)
    app.window(caption)
    with open(os.path.join(other, lock), "rb") as f:
        left = f.read()
    if not left.startswith(b"%d\n" % app.proc.pid):
        raise E2EError("the lock of the copy elsewhere reads %r" % left)
    with open(os.path.join(env.data, lock), "wb") as f:
        f.write(left)
    log("%s here names the live copy %d on %s" % (lock, app.proc.pid, other))
    return app, other


def still_runs(app):
    if app.proc.poll() is not None:
        raise E2EError("the copy on the other folder ended")
