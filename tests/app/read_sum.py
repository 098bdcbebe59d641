"""Prints the sum of the question on show, read off the accessibility bus:
the label whose name is an expression such as (+8)＋(-1)＝. Other tests
import sum_of."""
import re
import pyatspi

from on_the_bus import application, wait_for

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


def shown_sum():
    app = application()
    sums = [sum_of(name) for name in labels(app)] if app else []
    return next((str(s) for s in sums if s is not None), None)


def main():
    print(wait_for(shown_sum, "no expression found on the accessibility bus", seconds=10))


if __name__ == "__main__":
    main()
