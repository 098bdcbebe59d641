"""Prints the sum of the question on show, read off the accessibility bus:
the label whose name is an expression such as (+8)＋(-1)＝."""
import re
import sys
import time

import pyatspi

TERM = re.compile(r"\(([+-]\d+)\)|0")


def labels(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            yield child.name
        yield from labels(child)


for _ in range(100):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Mirvalde":
            for name in labels(app):
                if name.endswith("＝") and TERM.match(name):
                    print(sum(int(m.group(1) or 0) for m in TERM.finditer(name)))
                    sys.exit(0)
    time.sleep(0.1)
sys.exit("no expression found on the accessibility bus")
