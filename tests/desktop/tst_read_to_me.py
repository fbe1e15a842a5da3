#!/usr/bin/python3
"""Read to me on a real desktop: with a paper open, F5 has the desktop's
speech service (speech-dispatcher, espeak-ng, a silent sound driver) read
the question aloud, and the words the dispatcher was given are the page's.

    tst_read_to_me.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import os
import subprocess
import sys

from desktop import (check, open_first_paper, press_key, run_walk, settle_first_pupil,
                     silence_speech, stop_unless, wait_until)

# In the desktop's scratch home, which goes with it.
LOG_FOLDER = os.path.join(os.environ["HOME"], "speech-log")


def dispatcher_was_given(words):
    """Whether speech-dispatcher's log holds the words as text it was given."""
    log = os.path.join(LOG_FOLDER, "speech-dispatcher.log")
    if not os.path.exists(log):
        return False
    with open(log, encoding="utf-8", errors="replace") as read:
        return any("DATA:" in line and words in line for line in read)


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                          text=True).stdout.strip()


def walk():
    paper = open_first_paper()
    stop_unless(paper is not None, "the first paper opens")
    stop_unless(wait_until(lambda: active_window() == paper), "the paper is in front")
    press_key("F5")
    # The first question of Grammar, paper 1, its words and its choices.
    check(wait_until(lambda: dispatcher_was_given("Which is the correct plural of box?"),
                     seconds=30),
          "F5 reads the question aloud")
    check(wait_until(lambda: dispatcher_was_given("Choice 3: boxes."), seconds=5),
          "and its choices, each with its number")


if __name__ == "__main__":
    settle_first_pupil("Mia")
    silence_speech(LOG_FOLDER)
    sys.exit(run_walk(walk, [sys.argv[1]]))
