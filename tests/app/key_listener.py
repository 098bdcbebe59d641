"""Listens on the accessibility bus as a screen reader does: for every key
and every focus change, consuming nothing. While such a client listens, Qt
hands each key to the accessibility registry before the window sees it."""
import pyatspi


def ignore_key(_event):
    return False


def ignore_event(_event):
    pass


pyatspi.Registry.registerKeystrokeListener(
    ignore_key,
    mask=pyatspi.allModifiers(),
    kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
)
pyatspi.Registry.registerEventListener(ignore_event, "object:state-changed:focused")
print("listening", flush=True)
pyatspi.Registry.start()
