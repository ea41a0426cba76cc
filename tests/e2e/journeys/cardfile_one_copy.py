"""One contact book per data folder: a second copy says so and writes nothing; the lock of a
killed copy is taken over, also when its process id now belongs to a copy on another folder;
Koniec leaves no lock behind."""

import os
import shutil
import signal

from atspi_driver import App, E2EError, bound, data_state, dialog_text, journey, log
import cardfile_files as cf
import lock_elsewhere

LOCK = ".cardfile.lock"
REFUSAL = "Program jest już uruchomiony dla tego folderu danych."


def second_copy_is_refused(env):
    """Starts another copy on the folder: its box, its end, and no file touched."""
    before = data_state(env.data)
    second = App.launch([os.path.abspath(env.program)], cwd=env.data)
    box = second.window("Informacja")
    if REFUSAL not in dialog_text(box):
        raise E2EError("the second copy's box reads %r" % dialog_text(box))
    if any(w.name == "Quorlin" for w in second.windows()):
        raise E2EError("the second copy showed its main window")
    second.answer("Informacja", "OK")
    rc = second.wait_exit()
    if rc != 0:
        raise E2EError("the second copy exited with %s" % rc)
    after = data_state(env.data)
    if after != before:
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        raise E2EError("the second copy touched %s" % changed)


def lock_naming_a_copy_elsewhere_is_taken_over(env):
    """A lock file left here that names a live copy running on another folder (its process
    id was reused) keeps no one out: the start here shows its window."""
    elsewhere, other = lock_elsewhere.plant(env, [os.path.abspath(env.program)], "Quorlin", LOCK)
    here = cf.launch(env).app
    second_copy_is_refused(env)
    cf.end_with_koniec(here)
    if os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("%s is left after Koniec" % LOCK)
    lock_elsewhere.still_runs(elsewhere)
    cf.end_with_koniec(elsewhere)
    shutil.rmtree(other)


@journey
def main(env):
    # First, while the folder is still the seed, so that the copy elsewhere is a new user's.
    lock_naming_a_copy_elsewhere_is_taken_over(env)

    first = cf.launch(env).app
    cf.press(first, "Dodaj")
    first.answer_input("Definiowanie kontaktu", "Alfa")
    cf.wait_items(first, ["000 Alfa"])
    if not os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("the running copy holds no %s" % LOCK)

    second_copy_is_refused(env)
    log("second copy refused")

    # A copy killed outright cannot remove its lock; the next start takes it over.
    os.killpg(first.proc.pid, signal.SIGKILL)
    first.proc.wait(bound(10))
    if not os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("the killed copy's lock is gone; the takeover is not tested")
    third = cf.launch(env).app
    cf.wait_items(third, [])  # "Alfa" was only in the killed copy's memory
    second_copy_is_refused(env)
    cf.press(third, "Dodaj")
    third.answer_input("Definiowanie kontaktu", "Beta")
    cf.wait_items(third, ["001 Beta"])

    # Koniec ends the process at once, past every destructor, and still gives the lock back.
    cf.end_with_koniec(third)
    if os.path.exists(os.path.join(env.data, LOCK)):
        raise E2EError("%s is left after Koniec" % LOCK)
    book = cf.read(env, cf.BOOK)
    cf.check_bytes(env, cf.BOOK, cf.book_bytes([{"ListText": "001 Beta", "ContactId": "001"}]),
                   cf.describe_book_offset)
    log("store holds", book[1:1 + book[0]])
