#!/usr/bin/python3
"""A second start on a real desktop with a window manager: with a paper open
and minimised, starting the program again (from the menu, say) brings the
paper back, restored and in front, and starts no second copy.

    tst_second_start.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import subprocess
import sys

from desktop import (check, open_first_paper, run_walk, settle_first_pupil, shown_windows,
                     stop_unless, wait_until)


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                          text=True).stdout.strip()


def walk():
    paper = open_first_paper()
    stop_unless(paper is not None, "the first paper opens")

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
