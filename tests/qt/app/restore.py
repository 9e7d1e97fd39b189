"""The program minimized and restored with the About window open, under a
window manager (openbox): minimizing the main window leaves the About
window on the screen and active; restoring the main window makes it the
active one, so the focus came to it from the About window, and a new number
is drawn. After a hit the hidden number shows, so each draw can be seen.
Usage: restore.py PATH/TO/Project1"""
import os
import re
import subprocess
import sys
import time

import pyatspi

from desktop import HIGHER, HIT, LOWER, application, fail, find, visible_windows, wait, xdotool

program = sys.argv[1]
MAIN = "Угадай число от 0 до 1000"
ABOUT = "Автор программы "


def active_window():
    result = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return result.stdout.strip()


game = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
try:
    app = wait(application, "Project1 did not appear on the accessibility bus")
    main = wait(lambda: find(app, pyatspi.ROLE_FRAME, MAIN), "no main window frame")
    window = xdotool("search", "--sync", "--onlyvisible", "--name", f"^{MAIN}$").split()[0]
    xdotool("windowactivate", "--sync", window)
    wait(lambda: active_window() == window, "the main window is not active")
    counter = lambda: find(main, None, None, lambda o: o.name.startswith("Попытка : ")).name
    message = lambda: find(main, pyatspi.ROLE_LABEL, None, lambda o: o.name in (LOWER, HIGHER, HIT))
    low, high, count = 0, 999, 0
    while True:
        guess = (low + high) // 2
        count += 1
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "60", str(guess))
        xdotool("key", "Return")
        wait(lambda: counter() == f"Попытка : {count}", f"the counter did not reach {count}")
        said = message().name
        if said == HIT:
            break
        low, high = (guess + 1, high) if said == LOWER else (low, guess - 1)
    shown = lambda: find(main, pyatspi.ROLE_LABEL, None, lambda o: re.fullmatch(r"\d{1,3}", o.name or "")).name
    print(f"hit {guess}; the hidden number shows: {shown()}")

    windows = len(visible_windows(game.pid))
    xdotool("mousemove", "--window", window, "40", "70", "click", "3")
    wait(lambda: len(visible_windows(game.pid)) > windows, "the author menu did not open")
    xdotool("key", "Down", "Return")
    about = wait(lambda: xdotool("search", "--onlyvisible", "--name", f"^{ABOUT}$").split(),
                 "the About window did not open")[0]
    changed = 0
    for cycle in range(1, 4):
        xdotool("windowactivate", "--sync", about)
        wait(lambda: active_window() == about, "the About window is not active")
        before = shown()
        xdotool("windowminimize", "--sync", window)
        wait(lambda: window not in visible_windows(game.pid), "the main window was not minimized")
        if about not in visible_windows(game.pid) or active_window() != about:
            fail("minimizing the main window took the About window away or its focus")
        xdotool("windowactivate", "--sync", window)
        wait(lambda: active_window() == window, "the restored main window is not active")
        # The number is redrawn as the focus arrives; a draw gives the same
        # number one time in a thousand, so two new numbers in three restores
        # are asked for.
        deadline = time.monotonic() + 20
        while shown() == before and time.monotonic() < deadline:
            time.sleep(0.05)
        after = shown()
        changed += after != before
        print(f"restore {cycle}: the main window active, the number {before} -> {after}")
    if changed < 2:
        fail(f"restoring the main window from the About window drew a new number {changed} times of 3")
    print("1 passed, 0 failed")
finally:
    if game.poll() is None:
        game.terminate()
        try:
            game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
