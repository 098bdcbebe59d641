"""A blind learner on a busy school PC: the built program in an X session
with a screen reader's kind of key listener on the accessibility bus, two
other processes keeping both cores busy, and Enter, keypad Enter or Space
held for a second on 判定 after a right answer, many times over. Each hold
must judge once: ○ stays on show with the answer under it and the focus on
出題, and no question is posed. Under load X may hand a held key's repeats
over without Qt marking them, and while the listener listens Qt posts every
key again without its timestamp, so neither mark is left to tell a repeat.
What the window shows is read off the accessibility bus.
Usage: held_keys_under_load.py PROGRAM   (inside in_session.sh --a11y)"""
import os
import re
import subprocess
import sys
import time

from on_the_bus import application, wait_for
from read_sum import sum_of
from wayland_drill import Drill, fail

HERE = os.path.dirname(os.path.abspath(__file__))
HOLD_SECONDS = 1.0  # past X's repeat delay set below (300 ms): some 20 repeats
ROUNDS = 5  # holds of each key; with a guard blind to such repeats nearly every one fails
KEYS = ("Return", "KP_Enter", "space")
BUSY_SECONDS = 150  # the busy loops end of themselves even if this script is killed


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def start_listener():
    listener = subprocess.Popen([sys.executable, os.path.join(HERE, "key_listener.py")],
                                stdout=subprocess.PIPE, text=True)
    if listener.stdout.readline().strip() != "listening":
        fail("the key listener did not start")
    return listener


def start_busy():
    """Two processes that keep a core each busy, as other programs on a
    school PC may."""
    loop = "while :; do :; done"
    return [subprocess.Popen(["timeout", str(BUSY_SECONDS), "sh", "-c", loop])
            for _ in range(2)]


def hold(key):
    """Holds a key down with X's repeats on. They are off otherwise: under
    this load the server may read xdotool's release of a struck key late
    enough to repeat it, which no hand on a keyboard does."""
    subprocess.run(["xset", "r", "on"], check=True)
    xdotool("keydown", key)
    time.sleep(HOLD_SECONDS)
    xdotool("keyup", key)
    subprocess.run(["xset", "r", "off"], check=True)


def check_repeats(drill):
    """Proves that held keys repeat here, under this load, so that the held
    keys below show a guard and not a session without repeats."""
    hold("1")
    drill.expect("a held 1 repeats in the box", focus="答え",
                 box=lambda text: re.fullmatch(r"1{4,}", text))
    xdotool("key", "ctrl+a", "BackSpace")
    drill.expect("the box emptied", box="", focus="答え")


def play(drill):
    """Holds each key ROUNDS times on 判定; returns the holds and those that
    posed a question (the fault), going on after one so as to count them."""
    holds, faults = 0, []
    question = 0
    seen = drill.expect("the window opens with the focus on 出題", question=0, focus="出題")
    for key in KEYS * ROUNDS:
        if seen.focus == "出題":
            xdotool("key", "Return")
            question += 1
            seen = drill.expect(f"Enter poses question {question}", question=question, box="",
                                focus="答え", judge=True)
            if question == 1:
                check_repeats(drill)
        right = str(sum_of(seen.expression))
        xdotool("type", "--delay", "60", "--", right)
        drill.expect(f"{right} typed", box=right, focus="答え")
        xdotool("key", "Return")
        drill.expect(f"Enter after {right} moves to 判定", box=right, focus="判定")
        hold(key)
        holds += 1
        time.sleep(1)  # time for repeats that Qt posts late
        seen = drill.expect(f"{key} held on 判定 judges question {question} once",
                            question=lambda q: q in (question, question + 1))
        if seen.question == question + 1:
            # The fault: the held key also pressed 出題. The drill goes on
            # with the new question, in a box emptied of any repeats typed.
            faults.append(f"{key} on question {question}")
            question += 1
            print(f"FAULT: {key} held on 判定 also posed question {question}")
            drill.expect("the posed question waits for its answer", question=question,
                         focus="答え")
            xdotool("key", "ctrl+a", "BackSpace")
            seen = drill.expect("the box emptied", question=question, box="", focus="答え")
        else:
            drill.expect(f"○ stays on show for question {question}", settle=True,
                         question=question, mark="○", box=right, focus="出題", judge=False)
    return holds, faults


def main(program):
    started = time.monotonic()
    # X's own repeats, a little quicker than the server's default so that
    # each hold brings many.
    subprocess.run(["xset", "r", "rate", "300", "30"], check=True)
    subprocess.run(["xset", "r", "off"], check=True)
    processes = [start_listener()]
    try:
        processes.append(subprocess.Popen([program]))
        window = subprocess.run(
            ["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name",
             "^Mirvalde$"], capture_output=True, text=True, check=True).stdout.split()[0]
        xdotool("windowactivate", "--sync", window)
        frame = wait_for(application, "the program is not on the accessibility bus")[0]
        processes += start_busy()
        holds, faults = play(Drill(frame))
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    print(f"{holds} keys held on 判定 under load in {time.monotonic() - started:.1f} s, "
          f"{len(faults)} also posed a question")
    if faults:
        fail("a held key pressed 出題 after judging: " + ", ".join(faults))


if __name__ == "__main__":
    main(sys.argv[1])
