"""What the tests that play the Linux program on a real display share: xdotool,
the accessibility tree, and waiting for an event with a generous deadline."""
import subprocess
import sys
import time

import pyatspi

DEADLINE = 90  # seconds for any one awaited event

# What the game says on its message line.
PROMPT = "Компьютер загадал число, угадайте какое!"
LOWER = "Ваше число меньше загаданного!!!"
HIGHER = "Ваше число больше загаданного!!!"
HIT = "Браво! Вы угодали число!!!"


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def find(root, role=None, name=None, predicate=None):
    """The first descendant with the role and name."""
    return pyatspi.findDescendant(
        root, lambda o: (role is None or o.getRole() == role) and (name is None or o.name == name)
        and (predicate is None or predicate(o)))


def wait(condition, what, seconds=DEADLINE):
    """The first true value of condition(), polled until the deadline."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "Project1"), None)


def visible_windows(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            capture_output=True, text=True)
    return result.stdout.split()
