"""Leaves a process behind as a badly behaved daemon would: in a session of its own, deaf to
TERM, holding the run's output.  The run must still end, and take the process with it."""

import os
import subprocess
import sys

from atspi_driver import journey, log

DAEMON = ("import signal, time\n"
          "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
          "print('daemon up', flush=True)\n"
          "time.sleep(100000)\n")


@journey
def main(env):
    proc = subprocess.Popen([sys.executable, "-c", DAEMON], start_new_session=True)
    with open(os.environ["E2E_SELF_PIDFILE"], "w") as f:
        f.write("%d\n" % proc.pid)
    log("left process", proc.pid)
