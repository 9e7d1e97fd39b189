#!/usr/bin/python3
"""Writes the seed corpus of fuzz_Application (corpus/Application): whole
games as a player plays them, in the target's input format (see
fuzz_Application.cpp: four bytes of the time of day, then steps of an
operation, an argument, two bytes of a point and the operation's own
bytes). The games: a binary search to the hit and a restart; a guess with a
blank field (the error box) and one out of range; the author menu and the
About form with its keys; the clipboard round trip; mouse presses and drags
in the field; Tab and Space over the buttons; the end by «Выход».
Usage: make-application-seeds.py [FOLDER]   (default: corpus/Application beside it)"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "corpus", "Application")

# The operations (op % 24) and keys as the target numbers them.
KEY, CHARACTER, DIGIT, PRESS, DRAG, RELEASE, CONTEXT, CLICK, WINDOW, DROP, EDIT, MENU = 2, 3, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17
ENTER, TAB, ESCAPE, SPACE, LEFT, DELETE, MENU_KEY, KEY_A, KEY_C, KEY_V, KEY_X = 1, 2, 3, 4, 5, 12, 15, 16, 17, 18, 19
CTRL, SHIFT = 2, 1
FIELD, OK_BUTTON, RESTART_BUTTON, EXIT_BUTTON = 5, 6, 7, 8  # indexes of the main form's controls
START = (10, 20, 30, 100)  # 10:20:30.400


def step(op, arg=0, *extra, x=0, y=0):
    return bytes([op, arg, x & 0xFF, y & 0xFF, *extra])


def key(code, modifiers=0):
    return step(KEY, modifiers, code)


def typed(number):
    return b"".join(step(DIGIT, int(digit)) for digit in f"{number:03d}")


def guess(number):
    return key(KEY_A, CTRL) + typed(number) + key(ENTER)


def hidden_numbers(start, count):
    hour, minute, second, quarter = start
    state = ((hour * 60 + minute) * 60 + second) * 1000 + quarter * 4 % 1000
    numbers = []
    for _ in range(count):
        state = (state * 0x08088405 + 1) % 2**32
        numbers.append((state * 1000) >> 32)
    return numbers


def binary_search(hidden):
    steps, low, high = b"", 0, 999
    while True:
        middle = (low + high) // 2
        steps += guess(middle)
        if middle == hidden:
            return steps
        low, high = (middle + 1, high) if middle < hidden else (low, middle - 1)


def games():
    first, second = hidden_numbers(START, 2)
    clock = bytes(START)
    yield "binary-search-and-restart", (clock + binary_search(first) + key(ENTER) + step(CLICK, 0, RESTART_BUTTON)
                                        + binary_search(second))
    yield "error-box-then-guesses", (clock + key(KEY_A, CTRL) + key(DELETE) + key(ENTER)
                                     + guess(1000) + guess(500) + guess(250) + key(ESCAPE))
    yield "author-menu-and-about", (clock + key(TAB) + key(MENU_KEY) + step(MENU, 0) + key(TAB) + key(ENTER)
                                    + key(ESCAPE) + step(CONTEXT, 0, OK_BUTTON, x=40, y=60) + step(MENU, 0)
                                    + step(WINDOW, 0) + guess(first))
    yield "clipboard-round-trip", (clock + typed(42) + key(KEY_A, CTRL) + key(KEY_X, CTRL) + key(KEY_V, CTRL)
                                   + key(ENTER) + typed(38) + key(KEY_A, CTRL) + key(KEY_C, CTRL) + key(DELETE)
                                   + key(KEY_V, CTRL) + step(EDIT, 1) + step(DROP, 0, 2, ord("7"), ord("1")))
    yield "mouse-in-the-field", (clock + key(TAB) + step(PRESS, 0, FIELD, x=20, y=10) + step(DIGIT, 9)
                                 + key(ESCAPE) + step(PRESS, 1, FIELD) + step(DRAG, 3 | 16) + step(RELEASE, 0)
                                 + step(PRESS, 0x12, FIELD) + typed(7) + key(LEFT, SHIFT) + key(ENTER))
    yield "buttons-by-keyboard-then-exit", (clock + key(TAB) + key(SPACE) + key(TAB) + key(TAB, SHIFT)
                                            + guess(first) + key(SPACE) + key(TAB) + key(TAB)
                                            + step(CLICK, 0, EXIT_BUTTON))


def main():
    os.makedirs(folder, exist_ok=True)
    for name, content in games():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)


main()
