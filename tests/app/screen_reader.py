"""Plays a game with real key presses while Orca runs, and checks the
accessibility tree (roles and names) and what Orca says after each guess.

Orca writes every utterance to its debug file as
"HH:MM:SS.micro - SPEECH OUTPUT: '...'"; it writes in blocks, so the steps are
matched by time after the game, once Orca has been given more to log.
Usage: screen_reader.py PATH/TO/Project1 ORCA_DEBUG_FILE"""
import datetime
import re
import subprocess
import sys
import time

import pyatspi

program, orca_log = sys.argv[1], sys.argv[2]
PROMPT = "Компьютер загадал число, угадайте какое!"
LOWER = "Ваше число меньше загаданного!!!"
HIGHER = "Ваше число больше загаданного!!!"
HIT = "Браво! Вы угодали число!!!"


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def find(root, role=None, name=None, predicate=None):
    """The first descendant with the role and name."""
    found = pyatspi.findDescendant(
        root, lambda o: (role is None or o.getRole() == role) and (name is None or o.name == name)
        and (predicate is None or predicate(o)))
    return found


def wait(condition, what, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "Project1"), None)


game = subprocess.Popen([program])
app = wait(application, "Project1 did not appear on the accessibility bus")
main = wait(lambda: find(app, pyatspi.ROLE_FRAME, "Угадай число от 0 до 1000"), "no main window frame")
window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Угадай число от 0 до 1000$"],
                        capture_output=True, text=True, check=True).stdout.split()[0]
xdotool("windowfocus", "--sync", window)

# Roles and names: the field, the buttons, the counter read with its label.
field = find(main, pyatspi.ROLE_TEXT, "Ваше число")
if field is None:
    fail("the number field has no name")
for caption in ("OK", "Выход"):
    if find(main, pyatspi.ROLE_PUSH_BUTTON, caption) is None:
        fail(f"no button {caption}")
counter = lambda: find(main, None, None, lambda o: o.name.startswith("Попытка : "))
if counter() is None or counter().name != "Попытка : 0":
    fail("the counter is not read with its label")
message = lambda: find(main, pyatspi.ROLE_LABEL, None, lambda o: o.name in (PROMPT, LOWER, HIGHER, HIT)).name
if message() != PROMPT:
    fail("no message line")
digits = re.compile(r"^\d{1,3}$")
if find(main, None, None, lambda o: digits.match(o.name or "") and o.getRole() != pyatspi.ROLE_TEXT):
    fail("the hidden number can be read while it is hidden")

# The game: a binary search on what the message line says, every guess typed
# into the field, which keeps the focus.
steps = []
low, high, count = 0, 999, 0
while True:
    guess = (low + high) // 2
    count += 1
    started = datetime.datetime.now()
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "80", str(guess))
    xdotool("key", "Return")
    wait(lambda: counter().name == f"Попытка : {count}", f"the counter did not reach {count}")
    said = message()
    if not field.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the focus left the field")
    steps.append((started, guess, said, count))
    time.sleep(1.5)
    if said == HIT:
        break
    if said == LOWER:
        low = guess + 1
    elif said == HIGHER:
        high = guess - 1
    else:
        fail(f"unexpected message {said!r}")

# The About window's links: links with their addresses and an action.
xdotool("mousemove", "--window", window, "40", "70", "click", "3")
time.sleep(0.5)
xdotool("key", "Down", "Return")
about = wait(lambda: find(app, pyatspi.ROLE_FRAME, "Автор программы "), "the About window did not open")
links = [o for o in (find(about, pyatspi.ROLE_LINK, None, lambda o, i=i: o.name.lower().startswith(p))
                     for i, p in enumerate(("bortomir@", "http://")))]
if None in links:
    fail("the About window's links are not links")
addresses = [link.description for link in links]
if not addresses[0].startswith("mailto:") or not addresses[1].startswith("http"):
    fail(f"the links do not expose their addresses: {addresses}")
for link in links:
    action = link.queryAction()
    if action.nActions < 1:
        fail(f"the link {link.name} has no action")
xdotool("key", "Escape")
time.sleep(1)

# Give Orca more to log, so that everything above is written out.
for _ in range(40):
    xdotool("key", "Home", "End")
time.sleep(3)
subprocess.run(["orca", "--quit"], capture_output=True)
time.sleep(2)
game.terminate()

utterances = []
for line in open(orca_log, encoding="utf-8", errors="replace"):
    found = re.match(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\[?\{", line)
    if found:
        when = datetime.datetime.combine(datetime.date.today(),
                                         datetime.datetime.strptime(found.group(1), "%H:%M:%S.%f").time())
        utterances.append((when, found.group(2)))
print("What Orca said, step by step:")
for index, (started, guess, said, count) in enumerate(steps):
    until = steps[index + 1][0] if index + 1 < len(steps) else started + datetime.timedelta(seconds=5)
    spoken = [text for when, text in utterances if started <= when < until]
    print(f"  typed {guess}, Enter: " + " | ".join(spoken))
    expected = f"{said}" + (f" {guess}" if said == HIT else "") + f" Попытка : {count}"
    if not any(expected in text for text in spoken):
        fail(f"after the guess {guess} Orca did not say {expected!r}")
print("1 passed, 0 failed")
