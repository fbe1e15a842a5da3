#!/usr/bin/python3
"""What a blind pupil hears from Orca itself in the real program, with keys
alone: the home window opens on its topics (and Space does not hide it), each
question is said as its page arrives and as the page turns, F6 and Orca's Say
All read the question page, a message says how to answer it, the score is
said after marking, and the report's figures, topics and trend are said.
Orca speaks through speech-dispatcher and espeak-ng into libao's silent
driver; what it says is read from its debug log, as the speech it sent.

    tst_orca.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import os
import pty
import re
import subprocess
import sys
import threading
import time
import tty

from desktop import check, press_key, run_walk, settle_first_pupil, silence_speech, stop_unless

HOME_TITLE = "Quillmark Practice Papers"
# What Orca's log says it spoke: "12:00:01.5 - SPEECH OUTPUT: 'Topics.'{...}"
# (not the echo of a key, "'tab ' {...}") and, in Say All,
# "DEFAULT SAY ALL: [text | Question page] 'Choice 1: six.' (0-16, ...)".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\{[^{}]*\})?\s*$"
                    r"|SAY ALL: \[[^]]*\] '(.*)' \([^()]*\)\s*$")


class Orca:
    """Orca running, and what it has said since last asked. Its debug log
    goes to a terminal of the test's own, where it is written line by line
    as it is said (a file would hold it back in a buffer)."""

    def __init__(self):
        self.lines = []
        self.lock = threading.Lock()
        terminal, log = pty.openpty()
        tty.setraw(log)
        self.process = subprocess.Popen(
            ["orca", "--disable=braille", "--debug-file=/dev/stdout"],
            stdout=log, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        os.close(log)
        threading.Thread(target=self.listen, args=(terminal,), daemon=True).start()

    def listen(self, terminal):
        pending = b""
        while True:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:
                return
            if not chunk:
                return
            *whole, pending = (pending + chunk).split(b"\n")
            with self.lock:
                self.lines += [line.decode("utf-8", "replace") for line in whole]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def new_speech(self):
        with self.lock:
            lines, self.lines = self.lines, []
        said = []
        for line in lines:
            match = SPOKEN.search(line)
            if match:
                said.append(match.group(1) or match.group(2))
        return said

    def hear(self, until=None, seconds=8.0, quiet=1.5):
        """What Orca says until `until` (or, without it, anything) has been
        said and it falls quiet, or `seconds` pass. Orca may be slow on a busy
        machine: what it says late must not be taken for the next key's."""
        heard = []
        start = time.time()
        last = start
        while time.time() - start < seconds:
            time.sleep(0.2)
            fresh = self.new_speech()
            if fresh:
                heard += fresh
                last = time.time()
            done = until in " ".join(heard) if until else bool(heard)
            if done and time.time() - last >= quiet:
                break
        return " ".join(heard)

    def after(self, key, until=None, seconds=8.0):
        self.hear(seconds=0.5)  # what was said before the key
        press_key(key)
        said = self.hear(until, seconds)
        print("       %s -> %s" % (key, said[:300]), flush=True)
        return said

    def press_until(self, key, wanted, presses=30):
        """Presses the key until Orca says `wanted`; what it said then."""
        for _ in range(presses):
            said = self.after(key, seconds=4)
            if wanted in said:
                return said
        return None


def window_on_show(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return bool(found.stdout.strip())


def reach(orca, key, wanted):
    """Presses the key until Orca says `wanted`, or stops the walk."""
    stop_unless(orca.press_until(key, wanted) is not None, "%s reaches %s" % (key, wanted))


def answer_yes(orca, asked):
    """Tab to Yes and Space: what the message says, and how to answer it."""
    check(asked.count("Press Tab to choose Yes or No, then press Space.") == 1,
          "the message is said once, with how to answer it (%s)" % asked[:300])
    stop_unless("Yes" in orca.after("Tab", "Yes"), "Tab chooses Yes")


def open_home(orca):
    said = orca.hear("Topic 1 of", seconds=60)
    check("Topic 1 of" in said, "the home window opens on its topics (%s)" % said[:200])
    check("Minimi" not in said, "the first thing said is not the title bar's Minimise")
    orca.after("space", seconds=3)
    check(window_on_show(HOME_TITLE), "Space does not hide the home window")


def answer_paper(orca):
    reach(orca, "Tab", "paper 1")
    said = orca.after("space", "Question 1 of", seconds=30)
    check("Question 1 of 20." in said and "Answer box" in said,
          "opening a paper says its first question, then the box (%s)" % said[:200])
    for key, number in (("Next", 2), ("Next", 3), ("Prior", 2)):
        said = orca.after(key, "Question %d of" % number)
        check(said.startswith("Question %d of 20." % number),
              "%s says question %d (%s)" % (key, number, said[:200]))

    said = orca.after("F6", "Question page")
    check("Question page" in said, "F6 goes to the question page (%s)" % said[:200])
    said = orca.after("KP_Add", "Question 2 of 20.", seconds=20)
    check("Question 2 of 20." in said and len(said.split()) > 8,
          "Say All reads the question page (%s)" % said[:300])
    orca.after("F6", "Answer box")


def mark_and_close(orca):
    reach(orca, "Tab", "Mark paper")
    said = orca.after("space", "Press Tab")
    check("mark your practice" in said, "marking asks first (%s)" % said[:200])
    answer_yes(orca, said)
    said = orca.after("space", "percent", seconds=20)
    check(re.search(r"Score \d+ percent", said) is not None,
          "the score is said after marking (%s)" % said[:200])

    # Marked, the paper has nothing to lose: closing asks nothing.
    reach(orca, "Tab", "Close paper")
    said = orca.after("space", HOME_TITLE, seconds=20)
    check("Confirm?" not in said, "closing a marked paper asks nothing (%s)" % said[:300])
    stop_unless(window_on_show(HOME_TITLE), "closing the paper goes back home")


def read_report(orca):
    reach(orca, "shift+Tab", "Report")
    said = orca.after("space", "Average Score", seconds=20)
    check("1st Attempt Average Score" in said and "percent" in said,
          "the report says its figures (%s)" % said[:300])
    # From the first figure, back to the buttons of the report's pages.
    for page, heard in (("Topical Results", r"Grammar: 1st attempts \d+ percent"),
                        ("Trend Analysis", r"first-attempt score: \d+ percent")):
        reach(orca, "shift+Tab", page + " push button")
        said = orca.after("space", "percent")
        check(re.search(heard, said) is not None, "%s is said (%s)" % (page, said[:300]))


def walk(orca):
    open_home(orca)
    answer_paper(orca)
    mark_and_close(orca)
    read_report(orca)


def main():
    silence_speech()
    orca = Orca()
    started = orca.hear("Screen reader on.", seconds=30)
    check("Screen reader on." in started, "Orca has started")
    # As on a pupil's desktop: the program takes up the accessibility bus
    # because a screen reader is running, not because it is told to.
    environment = dict(os.environ)
    environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    settle_first_pupil("Sam")
    try:
        return run_walk(lambda: walk(orca), [sys.argv[1]], environment)
    finally:
        orca.stop()


if __name__ == "__main__":
    sys.exit(main())
