"""What the programs hand to the desktop's opener: a stand-in xdg-open, first on PATH, that
writes each argument it gets on a line of its own and opens nothing.

    opener = DesktopOpener(env)
    app = App.launch([...], env=opener.env())
    ...
    opener.wait_opened(["http://www.example.pl"])
"""

import os

from atspi_driver import wait_until


class DesktopOpener:
    def __init__(self, env):
        self.folder = os.path.join(env.run_dir, "opener-bin")
        self.record = os.path.join(env.run_dir, "opened.txt")
        os.makedirs(self.folder, exist_ok=True)
        script = os.path.join(self.folder, "xdg-open")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a" >> "%s"; done\n' % self.record)
        os.chmod(script, 0o755)

    def env(self):
        return {"PATH": self.folder + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}

    def opened(self):
        """Every argument the opener got so far, in order."""
        try:
            with open(self.record, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_opened(self, expected, timeout=10):
        wait_until(lambda: self.opened() == expected, timeout,
                   lambda: "the opener to get %r (got %r)" % (expected, self.opened()))
