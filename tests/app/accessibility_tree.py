"""The built program's accessibility tree as a screen reader reads it off
the bus: a frame named Mirvalde, nothing shown without a name, pictures that
say what they show, the question in words in the answer box's description and the
mark by its meaning. Usage: accessibility_tree.py PROGRAM (inside
in_session.sh --a11y)."""
import re
import subprocess
import sys

import pyatspi

from on_the_bus import application, wait_for

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def in_words(expression):
    """An expression such as (+8)＋(-1)＝ as a screen reader is told it:
    プラス8 たす マイナス1 は, every sign and the addition in words."""
    terms = [m.group(1) or "0" for m in re.finditer(r"\(([+-]\d+)\)|0", expression)]
    words = [{"+": "プラス", "-": "マイナス"}.get(t[0], "") + t.lstrip("+-") for t in terms]
    return " たす ".join(words) + " は"


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    return [child for child in node if child is not None]


def by_role(frame, role):
    return [child for child in children(frame) if child.getRole() == role]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


program = subprocess.Popen([sys.argv[1]])
try:
    frame = wait_for(application, "the program's window is not on the accessibility bus")[0]
    window = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Mirvalde$"],
        capture_output=True, text=True, check=True, timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)

    check(frame.getRole() == pyatspi.ROLE_FRAME, f"window is a {frame.getRoleName()}")
    check(frame.name == "Mirvalde", f"window is named {frame.name!r}")
    for image in by_role(frame, pyatspi.ROLE_IMAGE):
        check(image.name and image.description, f"picture {image.name!r} undescribed")

    keys("Return")
    box = wait_for(lambda: [t for t in by_role(frame, pyatspi.ROLE_TEXT) if showing(t)],
                   "Enter posed no question")[0]
    for child in children(frame):
        if showing(child):
            check(child.name, f"a shown {child.getRoleName()} has no name")
    names = [label.name for label in by_role(frame, pyatspi.ROLE_LABEL)]
    heading = next((n for n in names if re.fullmatch(r"第\d+問", n)), None)
    expression = next((n for n in names if n.endswith("＝")), None)
    check(heading == "第1問", f"no heading among {names}")
    check(expression, f"no expression among {names}")
    check(box.name == "答え", f"answer box named {box.name!r}")
    check(box.description == f"{heading} {in_words(expression or '')}",
          f"answer box described {box.description!r}")
    check("未判定" in names, f"no unjudged mark among {names}")

    keys("Tab", "Return")
    wait_for(lambda: "？ 未入力" in [l.name for l in by_role(frame, pyatspi.ROLE_LABEL)],
             "an empty answer's mark is not named by its meaning")
    check(box.description == f"未入力 {heading} {in_words(expression or '')}",
          f"after an empty answer the box is described {box.description!r}")
finally:
    program.terminate()
    program.wait()

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
