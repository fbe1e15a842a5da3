"""What the tests of the real program on a desktop share: the checks they
report, the keys they press as a pupil would, and the program they start and
stop (see run_on_desktop.sh for the desktop itself)."""

import os
import subprocess
import sys

FAILURES = []
PASSED = []


def check(condition, what):
    print(("PASS   : " if condition else "FAIL!  : ") + what, flush=True)
    (PASSED if condition else FAILURES).append(what)
    return condition


class Stop(Exception):
    """A step the rest of the walk needs could not be taken."""


def press_key(name):
    """Presses a key as the keyboard does, seen by the program and by a
    screen reader listening to the keyboard alike."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def type_text(text):
    """Types the text as the keyboard does."""
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def settle_first_pupil(name):
    """Gives the desktop's account its first pupil before the program starts,
    as the first start asks; a walk that is not about the first start then
    goes straight to the home window."""
    data = os.path.join(os.environ.get("XDG_DATA_HOME",
                                       os.path.join(os.environ["HOME"], ".local", "share")),
                        "quillmark")
    os.makedirs(os.path.join(data, "pupils", "pupil-1"), mode=0o700, exist_ok=True)
    with open(os.path.join(data, "pupils.txt"), "w", encoding="utf-8") as pupils:
        pupils.write("pupil-1\t%s\n" % name)


def run_walk(walk, program_arguments, environment=None):
    """Starts the program, takes the walk and stops the program; the exit
    status says whether every check passed."""
    started = subprocess.Popen(program_arguments, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=environment)
    try:
        walk()
    except Stop:
        pass
    finally:
        started.terminate()
        started.wait(10)
    print("%d passed, %d failed" % (len(PASSED), len(FAILURES)))
    return 1 if FAILURES or not PASSED else 0


def stop_unless(condition, what):
    if not check(condition, what):
        raise Stop()


if __name__ == "__main__":
    sys.exit("desktop.py is used by the desktop tests, not run")
