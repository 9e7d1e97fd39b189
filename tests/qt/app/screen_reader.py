"""Plays a game with real key presses while Orca runs, and checks the
accessibility tree (roles and names) and what Orca says after each guess.

Orca writes every utterance to its debug file as
"HH:MM:SS.micro - SPEECH OUTPUT: '...'". The debug file given to it is a
pseudo-terminal, so Orca writes it line by line and the test reads it as it
comes: each guess's announcement is awaited after its Enter, in order, with a
generous deadline, however slowly a busy machine lets Orca speak.
Usage: screen_reader.py PATH/TO/Project1"""
import os
import re
import subprocess
import sys
import threading
import time
import tty

import pyatspi

from desktop import HIGHER, HIT, LOWER, PROMPT, application, fail, find, visible_windows, wait, xdotool

program = sys.argv[1]
DEADLINE = 90  # seconds for any one awaited event


class OrcaLog:
    """The lines of Orca's debug output, collected as Orca writes them."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.lines = []
        self._partial = b""
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self._lock:
                self._partial += chunk
                *complete, self._partial = self._partial.split(b"\n")
                self.lines += [line.decode("utf-8", "replace").rstrip("\r") for line in complete]

    def mark(self):
        """Where the log stands now: what Orca writes later comes after it."""
        with self._lock:
            return len(self.lines)

    def utterances(self, start=0):
        """(line index, text) of each SPEECH OUTPUT line from the index on."""
        with self._lock:
            lines = self.lines[start:]
        spoken = []
        for index, line in enumerate(lines, start):
            found = re.match(r"\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'", line)
            if found:
                spoken.append((index, found.group(1)))
        return spoken

    def find(self, text, start):
        """The index of the first line from start on that says the text, if any."""
        with self._lock:
            lines = self.lines[start:]
        return next((index for index, line in enumerate(lines, start) if text in line), None)


log = OrcaLog()
orca = subprocess.Popen(["orca", f"--debug-file={log.path}"], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
game = None
try:
    # Ready once it has registered with the accessibility registry and said
    # its first words.
    initialized = wait(lambda: log.find("ORCA: ATSPI registry initialized.", 0), "Orca did not start")
    wait(lambda: orca.poll() is not None or log.utterances(initialized), "Orca said nothing at its start")
    if orca.poll() is not None:
        fail(f"Orca ended with exit code {orca.returncode}")

    game = subprocess.Popen([program])
    app = wait(application, "Project1 did not appear on the accessibility bus")
    main = wait(lambda: find(app, pyatspi.ROLE_FRAME, "Угадай число от 0 до 1000"), "no main window frame")
    window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Угадай число от 0 до 1000$").split()[0]
    xdotool("windowfocus", "--sync", window)

    # Roles and names: the field, the buttons, the counter read with its label.
    field = find(main, pyatspi.ROLE_TEXT, "Ваше число")
    if field is None:
        fail("the number field has no name")
    wait(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), "the field does not have the focus")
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

    # The caret as a screen reader is told it: at the end a selection moved
    # to, leftwards (End, Shift+Left twice: 1 to 3, the caret at 1) and then
    # rightwards (Home, Shift+Right: 0 to 2, the caret at 2).
    text = field.queryText()
    for chord, selection, caret in ((["End", "shift+Left", "shift+Left"], (1, 3), 1),
                                    (["Home", "shift+Right"], (0, 2), 2)):
        xdotool("key", "--delay", "80", *chord)
        wait(lambda: text.getNSelections() == 1 and text.getSelection(0) == selection and text.caretOffset == caret,
             f"after {' '.join(chord)} the field did not report the selection {selection}"
             f" with the caret at {caret}")

    # The game: a binary search on what the message line says, every guess
    # typed into the field, which keeps the focus. Each announcement is awaited
    # in what Orca says after that guess's Enter.
    print("What Orca said, step by step:")
    low, high, count = 0, 999, 0
    while True:
        guess = (low + high) // 2
        count += 1
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "80", str(guess))
        enter = log.mark()
        xdotool("key", "Return")
        wait(lambda: counter().name == f"Попытка : {count}", f"the counter did not reach {count}")
        said = message()
        if not field.getState().contains(pyatspi.STATE_FOCUSED):
            fail("the focus left the field")
        expected = said + (f" {guess}" if said == HIT else "") + f" Попытка : {count}"
        deadline = time.monotonic() + DEADLINE
        while not any(expected in text for _, text in log.utterances(enter)):
            if time.monotonic() > deadline:
                spoken = " | ".join(text for _, text in log.utterances(enter))
                fail(f"after the guess {guess} Orca did not say {expected!r}; it said: {spoken}")
            time.sleep(0.05)
        print(f"  typed {guess}, Enter: " + " | ".join(text for _, text in log.utterances(enter)))
        if said == HIT:
            break
        if said == LOWER:
            low = guess + 1
        elif said == HIGHER:
            high = guess - 1
        else:
            fail(f"unexpected message {said!r}")

    # «Заново», pressed from the keyboard: the fresh game is announced too.
    restart = find(main, pyatspi.ROLE_PUSH_BUTTON, "Заново")
    if restart is None:
        fail("no restart button after the hit")
    xdotool("key", "Tab", "Tab")
    wait(lambda: restart.getState().contains(pyatspi.STATE_FOCUSED), "Tab did not reach «Заново»")
    press = log.mark()
    xdotool("key", "space")
    wait(lambda: counter().name == "Попытка : 0", "«Заново» did not reset the counter")
    expected = f"{PROMPT} Попытка : 0"
    wait(lambda: any(expected in text for _, text in log.utterances(press)),
         f"after «Заново» Orca did not say {expected!r}")
    print("  «Заново»: " + " | ".join(text for _, text in log.utterances(press)))

    # The About window's links: links with their addresses and an action.
    windows = len(visible_windows(game.pid))
    xdotool("mousemove", "--window", window, "40", "70", "click", "3")
    wait(lambda: len(visible_windows(game.pid)) > windows, "the author menu did not open")
    xdotool("key", "Down", "Return")
    about = wait(lambda: find(app, pyatspi.ROLE_FRAME, "Автор программы "), "the About window did not open")
    links = [find(about, pyatspi.ROLE_LINK, None, lambda o, p=p: o.name.lower().startswith(p))
             for p in ("bortomir@", "http://")]
    if None in links:
        fail("the About window's links are not links")
    addresses = [link.description for link in links]
    if not addresses[0].startswith("mailto:") or not addresses[1].startswith("http"):
        fail(f"the links do not expose their addresses: {addresses}")
    for link in links:
        if link.queryAction().nActions < 1:
            fail(f"the link {link.name} has no action")
    about_window = wait(lambda: xdotool("search", "--onlyvisible", "--name", "^Автор программы $").split(),
                        "the About window is not shown")[0]
    xdotool("windowfocus", "--sync", about_window)
    xdotool("key", "Escape")
    wait(lambda: not subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Автор программы $"],
                                    capture_output=True).stdout, "Esc did not close the About window")
    print("1 passed, 0 failed")
finally:
    # Only what this test started: the game, then Orca, each by its process.
    for process in (game, orca):
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
