"""Waits until the page's answer box, read off the accessibility bus as a
screen reader reads it, holds the text given: every key typed has reached
the box, none was taken by the screen reader. Usage: box_holds.py TEXT"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "app"))
from on_the_bus import wait_for  # noqa: E402


def answer_box(node):
    """The entry named 答え that has the focus, under node."""
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_ENTRY and child.name == "答え" \
                and child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
        found = answer_box(child)
        if found:
            return found
    return None


def focused_box():
    for app in pyatspi.Registry.getDesktop(0):
        box = app and answer_box(app)
        if box:
            return box
    return None


def main():
    expected = sys.argv[1]
    box = wait_for(focused_box, "no focused answer box on the accessibility bus", seconds=10)
    text = lambda: box.queryText().getText(0, -1)
    wait_for(lambda: text() == expected, f"the box holds {text()!r}, not {expected!r}", seconds=5)


if __name__ == "__main__":
    main()
