"""How long the journeys wait.  Every bound is written as it holds on an idle machine and
scaled by E2E_TIME_FACTOR (default 1): on a loaded or small machine CI raises it, and the run
takes longer instead of failing.  A passing wait ends when its condition holds, so a larger
factor costs nothing there.

    from atspi_driver import bound        # or: from e2e_time import bound (no gi needed)
    subprocess.run(argv, timeout=bound(10))

wait_until (and everything of atspi_driver built on it) scales its timeout itself; bound() is
for whatever else blocks: subprocess timeouts, Popen.wait, select.
"""

import os


def _factor():
    try:
        factor = float(os.environ.get("E2E_TIME_FACTOR") or 1)
    except ValueError:
        factor = 1
    return factor if factor > 0 else 1


TIME_FACTOR = _factor()


def bound(seconds):
    """seconds, the bound on an idle machine, as it holds on this one."""
    return seconds * TIME_FACTOR
