#!/usr/bin/python3
"""What a screen reader meets in the real program, on a desktop with a window
manager, read through the accessibility bus (AT-SPI) as Orca reads it: with
keys alone nothing off screen is reached, the question page's words are there
and said as the page arrives, a question opens with no button chosen and Enter answers nothing, and after
marking the score is what has the focus.

    tst_screen_reader.py PROGRAM     (on a desktop: see run_on_desktop.sh)
"""

import sys
import time

import pyatspi
from gi.repository import GLib

from desktop import Stop, check, press_key, run_walk, type_text


def pump(seconds=0.0):
    """Lets the accessibility library take in what the program says."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def wait_for(find, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        found = find()
        if found:
            return found
    return None


def key(*names):
    for name in names:
        press_key(name)
        pump(0.25)


def descendants(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from descendants(child, depth + 1)


def has(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "quillmark":
            return app
    return None


def window(title):
    app = program()
    if app is None:
        return None
    for node in app:
        if node is not None and node.name == title and has(node, pyatspi.STATE_SHOWING):
            return node
    return None


def focused(root):
    # The page engine's own document says it is focused whenever the engine
    # last had it, wherever the program's focus is.
    for node in descendants(root):
        if has(node, pyatspi.STATE_FOCUSED) and node.getRoleName() != "document web":
            return node
    return None


def named(root, name, role=None):
    for node in descendants(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None


def press(node, what):
    if node is None:
        check(False, "there is " + what + " to press")
        raise Stop()
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press"):
            action.doAction(i)
            pump(0.3)
            return
    check(False, what + " can be pressed")
    raise Stop()


def text_of(root):
    words = []
    for node in descendants(root):
        try:
            text = node.queryText()
            words.append(text.getText(0, text.characterCount))
        except Exception:
            pass
        if node.name:
            words.append(node.name)
    return " ".join(words)


def walk_with_tab(root, presses):
    """Presses Tab and notes every object that takes the focus."""
    reached = []
    for _ in range(presses):
        key("Tab")
        node = focused(root)
        if node is not None:
            reached.append(node)
    return reached


def main():
    return run_walk(run, [sys.argv[1]])


def run():
    # The very first start asks the pupil's name, the box ready to type in.
    asked = wait_for(lambda: window("Quillmark"), 40)
    check(asked is not None, "the first start asks the pupil's name")
    if asked is not None:
        check("Who is going to practise?" in text_of(asked),
              "the question is there for a screen reader to read")
        box = focused(asked)
        check(box is not None and box.name == "Your name" and box.getRoleName() == "text",
              "the name box has the focus (%s)" % (box.name if box is not None else None))
        key("ctrl+a")
        type_text("Sam")
        key("Return")
    home = wait_for(lambda: window("Quillmark Practice Papers"), 40)
    check(home is not None, "the home window is on the accessibility bus")
    if home is None:
        return
    check(home.getRoleName() == "frame", "the home window is a frame (it is %s)" % home.getRoleName())

    # Tab through the home window: everything reached is on show.
    reached = walk_with_tab(home, 30)
    hidden = [n.name for n in reached if not has(n, pyatspi.STATE_SHOWING)]
    names = [n.name for n in reached]
    check(not hidden, "Tab reaches nothing out of sight on the home window %s" % hidden)
    check("Erase all past results" not in names and "Overall Results" not in names,
          "Tab does not reach the help tab's or the report's controls %s" % names)
    check(any(name.startswith("Grammar, paper 1") for name in names),
          "Tab reaches the paper buttons %s" % names)

    # The help tab's quizzes of one's own: a list and buttons with names.
    press(named(home, "Help", "page tab"), "the Help tab")
    press(named(home, "Quizzes of your own", "push button"), "the Quizzes button")
    panel = wait_for(lambda: (lambda node: node if node is not None and
                              has(node, pyatspi.STATE_SHOWING) else None)(
                                  named(home, "Quizzes of your own", "list")))
    check(panel is not None and has(panel, pyatspi.STATE_FOCUSED),
          "the list of quizzes of one's own is on show, with the focus")
    for name in ("Add a quiz from a GIFT file or a folder", "Remove the chosen quiz",
                 "Show the chosen quiz as a subject"):
        button = named(home, name, "push button")
        check(button is not None and has(button, pyatspi.STATE_SHOWING),
              "the button \"%s\" is there to press" % name)
    press(named(home, "English", "page tab"), "the English tab")
    check(wait_for(lambda: named(home, "Vocabulary", "list item")) is not None,
          "the English topics are back")

    # A paper, opened as a screen reader would: pressing its controls.
    press(named(home, "Vocabulary", "list item"), "the topic Vocabulary")
    check(has(named(home, "Vocabulary", "list item"), pyatspi.STATE_SELECTED),
          "the chosen topic is selected")
    check(has(named(home, "English", "page tab"), pyatspi.STATE_SELECTED),
          "the chosen subject's tab is selected")
    press(named(home, "Vocabulary, paper 1, first attempt, not done yet"), "its first paper")
    paper = wait_for(lambda: window("Vocabulary - Paper 1"))
    check(paper is not None, "the practice window opens")
    if paper is None:
        return
    page = wait_for(lambda: (lambda node: node if node is not None and "enormous" in
                             text_of(node) else None)(named(paper, "Question page", "text")))
    check(page is not None, "the question page's words are there for a screen reader")

    # The question is said as the page arrives, then the box; and again as
    # the page turns.
    box = wait_for(lambda: (lambda node: node if node is not None and
                            node.name.startswith("Question 1 of") else None)(focused(paper)))
    check(box is not None and "enormous" in box.name and box.name.endswith("Answer box"),
          "the first box has the focus, said with its question (%s)"
          % (box.name if box else None))
    key("Next")
    box = wait_for(lambda: (lambda node: node if node is not None and
                            node.name.startswith("Question 2 of") else None)(focused(paper)))
    check(box is not None and box.getRoleName() == "text",
          "Page Down says the next question with its box (%s)" % (box.name if box else None))

    # F6 goes to the page, read line by line; the page keys turn it there too.
    key("F6")
    reading = focused(paper)
    check(reading is not None and reading.name == "Question page"
          and reading.getRoleName() == "text" and text_of_node(reading).startswith(
              "Question 2 of"), "F6 goes to the question page's words")
    key("Prior")
    box = wait_for(lambda: (lambda node: node if node is not None and
                            node.name.startswith("Question 1 of") else None)(focused(paper)))
    check(box is not None and box.getRoleName() == "text",
          "Page Up from the question page says the question before, with its box")

    reached = walk_with_tab(paper, 30)
    hidden = [n.name for n in reached if not has(n, pyatspi.STATE_SHOWING)]
    check(not hidden, "Tab reaches nothing out of sight on the practice window %s" % hidden)
    names = [n.name for n in reached]
    check(any(name.startswith("Answer box") for name in names),
          "Tab reaches the answer box %s" % names)
    check("Hide answer sheet" in names, "Tab reaches the answer sheet's handle %s" % names)

    # A question opens with no button chosen, and Enter answers nothing.
    press(named(paper, "Mark paper"), "the Mark button")
    question = wait_for(lambda: window("Marking"))
    check(question is not None, "marking asks first")
    if question is None:
        return
    buttons = [n.name for n in descendants(question)
               if n.getRoleName() == "push button" and has(n, pyatspi.STATE_FOCUSED)]
    check(not buttons, "no button of the question has the focus %s" % buttons)
    key("Return", "space", "Escape")
    pump(0.5)
    check(window("Marking") is not None, "Enter, Space and Escape answer nothing")
    key("Tab")
    chosen = focused(question)
    check(chosen is not None and chosen.name == "Yes", "Tab chooses Yes")
    key("space")

    # After marking, the score is what the pupil hears first.
    score = wait_for(lambda: (lambda node: node if node is not None
                              and node.name.startswith("Score") else None)(focused(paper)), 20)
    check(score is not None and score.name.endswith("percent"),
          "the score has the focus after marking (%s)" % (score.name if score else None))
    marks = [n for n in descendants(paper) if n.name in ("right", "wrong")
             and has(n, pyatspi.STATE_SHOWING)]
    check(bool(marks), "the marks are named right or wrong")
    check(all(text_of_node(n) == "" for n in marks), "a mark has no letter of its own to read")


def text_of_node(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


if __name__ == "__main__":
    sys.exit(main())
