"""The planner's day files as the journeys build and read them: 96 slot times, then 96 tasks,
each a counted text of 200 in Windows-1250."""

import datetime
import os

SLOTS = 96
ENTRY = 201  # a counted text of 200
TASKS = SLOTS * ENTRY


def slot_label(r):
    """Row r (0-based) of the day: 06:00 plus r quarters, round the clock."""
    minutes = (6 * 60 + 15 * r) % (24 * 60)
    return "%02d:%02d" % (minutes // 60, minutes % 60)


def _put(data, off, text):
    b = text.encode("cp1250")
    data[off:off + 1 + len(b)] = bytes([len(b)]) + b


def day_file(tasks, slot_labels=False):
    """A day record from row -> task; with slot_labels the first half holds the 96 labels,
    as "Zapisz" writes them."""
    data = bytearray(2 * TASKS)
    if slot_labels:
        for r in range(SLOTS):
            _put(data, r * ENTRY, slot_label(r))
    for r, text in tasks.items():
        _put(data, TASKS + r * ENTRY, text)
    return bytes(data)


def today_file(data_folder):
    """The path of the day the planner starts on."""
    return os.path.join(data_folder, "TERMINARZ", datetime.date.today().strftime("%Y-%m-%d") + ".dat")


def read(path):
    with open(path, "rb") as f:
        return f.read()
