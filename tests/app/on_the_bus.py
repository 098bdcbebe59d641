"""The running program as the accessibility bus shows it, for the tests that
read the window off the bus."""
import sys
import time

import pyatspi


def application():
    """The program's node on the bus once it has a window, else None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Mirvalde" and app.childCount:
            return app
    return None


def wait_for(find, what, seconds=20):
    """What find() returns once it returns something; a failure naming what
    was awaited when nothing comes within the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what}")
