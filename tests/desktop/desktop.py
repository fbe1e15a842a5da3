"""What the tests of the real program on a desktop share: the checks they
report, the keys they press as a pupil would, and the program they start and
stop (see run_on_desktop.sh for the desktop itself)."""

import os
import subprocess
import sys
import time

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


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def silence_speech(log_folder=None):
    """Speech goes through speech-dispatcher and espeak-ng as for a pupil,
    then into a driver that plays nothing. With a log folder, the
    dispatcher writes there every text it is given."""
    home = os.environ["HOME"]
    config = os.environ.get("XDG_CONFIG_HOME", os.path.join(home, ".config"))
    write(os.path.join(home, ".libao"), "default_driver=null\n")
    logging = ""
    if log_folder:
        # The dispatcher writes its log only into a folder that is there.
        os.makedirs(log_folder, exist_ok=True)
        logging = 'LogLevel 5\nLogDir "%s"\n' % log_folder
    write(os.path.join(config, "speech-dispatcher", "speechd.conf"),
          'AudioOutputMethod "libao"\n'
          'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
          'DefaultModule espeak-ng\n'
          'DefaultLanguage "en"\n' + logging)


# Where the home window has the first paper's "1st Attempt" button, from its
# top-left corner, with the first topic chosen as it opens.
FIRST_PAPER_BUTTON = (288, 209)


def shown_windows(name):
    """The windows on screen (mapped, so not minimised) whose title matches."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True)
    return found.stdout.split()


def wait_until(condition, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False


def open_first_paper():
    """Clicks the first paper's button on the home window; the paper's
    window, once on screen, or None."""
    if not wait_until(lambda: shown_windows("^Quillmark Practice Papers$")):
        return None
    home = shown_windows("^Quillmark Practice Papers$")[0]
    subprocess.run(["xdotool", "mousemove", "--window", home, str(FIRST_PAPER_BUTTON[0]),
                    str(FIRST_PAPER_BUTTON[1]), "click", "1"], check=True)
    if not wait_until(lambda: shown_windows("Paper 1$")):
        return None
    return shown_windows("Paper 1$")[0]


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
