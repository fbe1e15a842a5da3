#!/usr/bin/python3
"""Read to me on a real desktop: with a paper open, F5 has the desktop's
speech service (speech-dispatcher, espeak-ng, a silent sound driver) read
the question aloud, and the words the dispatcher was given are the page's;
once read, the voice is ready again for the next press. With no speech
service answering, the program's own message says what to install.

    tst_read_to_me.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import os
import subprocess
import sys

from desktop import (check, open_first_paper, press_key, run_walk, settle_first_pupil,
                     shown_windows, silence_speech, stop_unless, wait_until)

# In the desktop's scratch home, which goes with it.
LOG_FOLDER = os.path.join(os.environ["HOME"], "speech-log")
QUESTION = "Which is the correct plural of box?"


def times_given(words):
    """How often speech-dispatcher's log shows the words as text it was given."""
    log = os.path.join(LOG_FOLDER, "speech-dispatcher.log")
    if not os.path.exists(log):
        return 0
    with open(log, encoding="utf-8", errors="replace") as read:
        return sum(1 for line in read if "DATA:" in line and words in line)


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                          text=True).stdout.strip()


def open_paper_in_front():
    paper = open_first_paper()
    stop_unless(paper is not None, "the first paper opens")
    stop_unless(wait_until(lambda: active_window() == paper), "the paper is in front")


def reading():
    open_paper_in_front()
    press_key("F5")
    # The first question of Grammar, paper 1, its words and its choices.
    check(wait_until(lambda: times_given(QUESTION) >= 1, seconds=30),
          "F5 reads the question aloud")
    check(times_given("Choice 3: boxes.") >= 1, "and its choices, each with its number")
    # Read to the end (into a driver that plays nothing, so at once), the
    # voice is ready again: the next press reads, it does not stop.
    wait_until(lambda: False, seconds=3)
    press_key("F5")
    check(wait_until(lambda: times_given(QUESTION) >= 2, seconds=15),
          "once read, F5 reads it again")


def no_speech_service():
    open_paper_in_front()
    press_key("F5")
    check(wait_until(lambda: shown_windows("^Read to me$"), seconds=20),
          "with no speech service, the program's message says so")


if __name__ == "__main__":
    settle_first_pupil("Mia")
    silence_speech(LOG_FOLDER)
    spoken = run_walk(reading, [sys.argv[1]])
    # A dispatcher that is not there, and none started in its place.
    missing = dict(os.environ, SPEECHD_ADDRESS="unix_socket:/nonexistent/speechd.sock")
    told = run_walk(no_speech_service, [sys.argv[1]], missing)
    sys.exit(spoken or told)
