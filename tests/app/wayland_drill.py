"""The built program on native Wayland, played by the keyboard alone: the
drill of keyboard_drill.sh, then held Enter keys, which Qt repeats itself on
Wayland. The window is checked as sway sees it: floated at its own size,
with its title and app id, and closing it ends the program cleanly. What the
window shows is read off the accessibility bus, the sum from the question.
Usage: wayland_drill.py PROGRAM   (inside wayland_session.sh)"""
import dataclasses
import json
import re
import subprocess
import sys
import time

import pyatspi

from on_the_bus import application, wait_for
from read_sum import sum_of

APP_ID = "io.github.mirvalde.mirvalde"
CLIENT_SIZE = (416, 207)  # the design's size at device pixel ratio 1
HOLD_MS = 1000  # past the repeat delay set in wayland_session.sh (300 ms): some 20 repeats
MARKS = {"未判定": "", "○ 正解": "○", "× 不正解": "×", "？ 未入力": "？"}


def fail(message):
    sys.exit(f"FAIL: {message}")


def swaymsg(*args):
    out = subprocess.run(["swaymsg", "-r", *args], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def views(node):
    if node.get("app_id") is not None:
        yield node
    for child in node["nodes"] + node["floating_nodes"]:
        yield from views(child)


def mapped_view():
    found = [v for v in views(swaymsg("-t", "get_tree")) if v["window_rect"]["width"]]
    return found[0] if found else None


def check_window(view):
    """The window as the compositor has it: sway tiles windows, but floats one
    whose smallest and largest sizes agree, as the program's do."""
    problems = []
    for field, expected in (("app_id", APP_ID), ("name", "Mirvalde"), ("type", "floating_con")):
        if view[field] != expected:
            problems.append(f"{field} is {view[field]!r}, not {expected!r}")
    for field in ("window_rect", "geometry"):
        size = (view[field]["width"], view[field]["height"])
        if size != CLIENT_SIZE:
            problems.append(f"{field} is {size}, not {CLIENT_SIZE}")
    scales = [output["scale"] for output in swaymsg("-t", "get_outputs")]
    if scales != [1.0]:
        problems.append(f"the outputs' scales are {scales}, not [1.0]")
    if problems:
        fail("the window as sway has it: " + "; ".join(problems))
    print(f"window: {view['type']} {view['name']!r} {view['app_id']}, "
          f"{CLIENT_SIZE[0]} × {CLIENT_SIZE[1]} at scale 1, sway's border {view['border']!r}")


@dataclasses.dataclass(frozen=True)
class Seen:
    """What the window shows: the question number, the expression, the
    answer box's text, the mark, the control with the focus and whether
    "判定" is shown."""
    question: int = -1
    expression: str = ""
    box: str = ""
    mark: str = "?"
    focus: str = ""
    judge: bool = False


def look(frame):
    seen = {}
    for child in frame:
        if child is None:
            continue
        role, name, states = child.getRole(), child.name, child.getState()
        if states.contains(pyatspi.STATE_FOCUSED):
            seen["focus"] = name
        if role == pyatspi.ROLE_TEXT:
            seen["box"] = child.queryText().getText(0, -1)
        elif role == pyatspi.ROLE_PUSH_BUTTON and name == "判定":
            seen["judge"] = states.contains(pyatspi.STATE_SHOWING)
        elif role == pyatspi.ROLE_LABEL:
            heading = re.fullmatch(r"第(\d+)問", name)
            if heading:
                seen["question"] = int(heading.group(1))
            elif name in MARKS:
                seen["mark"] = MARKS[name]
            elif sum_of(name) is not None:
                seen["expression"] = name
    return Seen(**seen)


class Drill:
    def __init__(self, frame):
        self.frame = frame

    def expect(self, what, settle=False, **wanted):
        """Waits until the window shows what is wanted (a value, or a test of
        one); with settle, it must still show it half a second later (time
        for a stray repeat)."""
        def matches(seen):
            return all(value(getattr(seen, field)) if callable(value) else
                       getattr(seen, field) == value for field, value in wanted.items())

        deadline = time.monotonic() + 10
        while True:
            seen = look(self.frame)
            if matches(seen):
                break
            if time.monotonic() > deadline:
                fail(f"{what}: wanted {wanted}, seen {seen}")
            time.sleep(0.1)
        if settle:
            time.sleep(0.5)
            later = look(self.frame)
            if not matches(later):
                fail(f"{what}: {seen} became {later}")
        print(f"ok: {what}")
        return seen

    @staticmethod
    def keys(*args):
        subprocess.run(["wtype", *args], check=True)

    def write(self, text):
        # wtype takes a leading "-" for an option: the sign goes as a key.
        if text.startswith("-"):
            self.keys("-k", "minus", text[1:])
        else:
            self.keys(text)

    def hold(self, key):
        self.keys("-P", key, "-s", str(HOLD_MS), "-p", key)

    def answer(self, text):
        """Types an answer and presses Enter, which moves to "判定"."""
        self.write(text)
        self.expect(f"{text} typed", box=text, focus="答え")
        self.keys("-k", "Return")
        self.expect(f"Enter after {text} moves to 判定", box=text, focus="判定")

    def play(self):
        self.expect("the window opens with the focus on 出題", question=0, focus="出題",
                    judge=False)
        self.keys("-k", "Return")
        seen = self.expect("Enter poses question 1", question=1, box="", mark="", focus="答え",
                           judge=True)
        right = sum_of(seen.expression)

        self.write("1000")
        self.expect("1000 typed", box="1000")
        self.keys("-k", "Return")
        self.expect("1000 bounced back into the emptied box", box="", mark="", focus="答え",
                    judge=True)

        # Proves that held keys repeat here at all, so that the held Enter
        # keys below show a guard and not a session without repeats.
        self.hold("1")
        ones = self.expect("a held 1 repeats in the box", focus="答え",
                           box=lambda text: re.fullmatch(r"1{4,}", text)).box
        self.keys("-k", "Return")
        self.expect(f"{len(ones)} ones bounced back into the emptied box", box="", focus="答え")

        self.answer(str(right + 1))
        self.keys("-k", "Return")
        self.expect("a wrong answer marked × and the box emptied", question=1, mark="×", box="",
                    focus="答え")

        self.keys("-k", "Tab")
        self.expect("Tab moves to 判定", focus="判定", box="")
        self.keys("-k", "Return")
        self.expect("an empty answer marked ？", question=1, mark="？", box="", focus="答え")

        self.answer(str(right))
        self.keys("-k", "Return")
        self.expect("the right answer marked ○ and kept in the box", question=1, mark="○",
                    box=str(right), focus="出題", judge=False)
        self.keys("-k", "Return")
        seen = self.expect("Enter poses question 2", question=2, box="", mark="", focus="答え",
                           judge=True)

        right2 = sum_of(seen.expression)
        self.answer(str(right2))
        self.hold("Return")
        self.expect("a held Enter on 判定 judges the right answer and poses nothing", settle=True,
                    question=2, mark="○", box=str(right2), focus="出題", judge=False)
        self.hold("Return")
        self.expect("a held Enter on 出題 poses exactly one question", settle=True, question=3,
                    box="", mark="", focus="答え", judge=True)
        return right, right2, len(ones)


def main(program):
    started = time.monotonic()
    process = subprocess.Popen([program])
    try:
        check_window(wait_for(mapped_view, f"no window of {APP_ID} came up in sway's tree"))
        frame = wait_for(application, "the program is not on the accessibility bus")[0]
        right, right2, ones = Drill(frame).play()
        swaymsg(f'[app_id="{APP_ID}"]', "kill")
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("closing the window did not end the program")
        if status != 0:
            fail(f"closing the window ended the program with status {status}")
        print("ok: closing the window ends the program with status 0")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print(f"drill played on Wayland in {time.monotonic() - started:.1f} s: right answers "
          f"{right} and {right2}, a held 1 typed {ones} ones")


if __name__ == "__main__":
    main(sys.argv[1])
