"""Data folders whose path the stored files cannot hold as it is: one named with a letter
Windows-1250 lacks ("ñ"), one whose path is longer than the 200 bytes a stored folder keeps."""

import os
import shutil

from atspi_driver import E2EError, data_files, log

LONG_PATH = 230
KINDS = ("ñ", "long")


def stored_form(path, cap=200):
    """The folder as a stored path keeps it: Windows-1250, "?" for what it lacks, cut to cap."""
    return path.encode("cp1250", errors="replace")[:cap].decode("cp1250")


def nested(base, length):
    """A folder below base whose path is length characters, in names of 10 to 60."""
    left = length - len(base)  # each name with the "/" before it
    if left < 11:
        raise E2EError("%s is too long to nest a %d-character path in" % (base, length))
    count = -(-left // 61)
    sizes = [left // count + (1 if k < left % count else 0) for k in range(count)]
    parts = ["poziom%02d_" % k + "x" * (size - 10) for k, size in enumerate(sizes)]
    return os.path.join(base, *parts)


def move_data(env, kind):
    """Moves the seeded data folder into a folder of the kind below it; env follows the move.
    The folder is the path the program's getcwd() gives, links resolved."""
    base = os.path.realpath(env.data)
    if kind == "ñ":
        target = os.path.join(base, "dane_ñ")
    elif kind == "long":
        target = nested(base, LONG_PATH)
    else:
        raise E2EError("no data folder kind %r (one of %s)" % (kind, ", ".join(KINDS)))
    entries = os.listdir(base)
    os.makedirs(target)
    for name in entries:
        shutil.move(os.path.join(base, name), target)
    if stored_form(target) == target:
        raise E2EError("%s is a folder a stored path holds as it is" % target)
    env.data = target
    env.seeded = set(data_files(target))
    log("data folder (%d characters): %s" % (len(target), target))
    return target
