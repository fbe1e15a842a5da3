#!/usr/bin/python3
"""A second start on a real desktop with a window manager: with a paper open
and minimised, starting the program again (from the menu, say) brings the
paper back, restored and in front, and starts no second copy.

    tst_second_start.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import subprocess
import sys
import time

from desktop import check, run_walk, settle_first_pupil, stop_unless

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


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                          text=True).stdout.strip()


def walk():
    stop_unless(wait_until(lambda: shown_windows("^Quillmark Practice Papers$")),
                "the home window is on screen")
    home = shown_windows("^Quillmark Practice Papers$")[0]
    subprocess.run(["xdotool", "mousemove", "--window", home, str(FIRST_PAPER_BUTTON[0]),
                    str(FIRST_PAPER_BUTTON[1]), "click", "1"], check=True)
    stop_unless(wait_until(lambda: shown_windows("Paper 1$")), "the first paper opens")
    paper = shown_windows("Paper 1$")[0]

    subprocess.run(["xdotool", "windowminimize", "--sync", paper], check=True)
    stop_unless(wait_until(lambda: paper not in shown_windows("Paper 1$")),
                "the paper is minimised, out of sight")

    second = subprocess.run([sys.argv[1]], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, timeout=30)
    check(second.returncode == 0, "the second start hands over and ends")
    check(wait_until(lambda: paper in shown_windows("Paper 1$")),
          "the paper is back on screen")
    check(wait_until(lambda: active_window() == paper), "the paper is in front, to type in")
    check(len(shown_windows("^Quillmark Practice Papers$")) <= 1,
          "no second home window")


if __name__ == "__main__":
    settle_first_pupil("Mia")
    sys.exit(run_walk(walk, [sys.argv[1]]))
