"""Prints the sum of the question on show, read off the accessibility bus:
the label whose name is an expression such as (+8)＋(-1)＝. Other tests
import sum_of."""
import re
import sys
import time

import pyatspi

TERM = re.compile(r"\(([+-]\d+)\)|0")


def sum_of(expression):
    """The sum of an expression such as (+8)＋(-1)＝, or None for other text."""
    if not (expression.endswith("＝") and TERM.match(expression)):
        return None
    return sum(int(m.group(1) or 0) for m in TERM.finditer(expression))


def labels(node):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            yield child.name
        yield from labels(child)


def main():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Mirvalde":
                for name in labels(app):
                    if sum_of(name) is not None:
                        print(sum_of(name))
                        return
        time.sleep(0.1)
    sys.exit("no expression found on the accessibility bus")


if __name__ == "__main__":
    main()
