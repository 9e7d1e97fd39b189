#!/usr/bin/python3
"""The end of the game on the page, each way it can end (a click on «Выход»,
Enter and Space on it, the main form's close box, «Выход» with the About
form open): the forms leave, the focus goes to the «Новая игра» link the end
offers (not to the page's body), a screen reader is told «Игра окончена.»
through the live region, and the last message it held before (the guess's
«… Попытка : 1») is gone from every live region. Enter on «Новая игра» starts
a new game.
Usage: end.py SITE_FOLDER [ENGINE]"""
from browser import HIGHER, LOWER, PROMPT, Browser, Keys, Site, check, first_number, run, site_from_arguments, wait

site = site_from_arguments()

T0 = 20_000 * 86_400_000 + 45_296_789  # some day, 12:34:56.789 UTC
SECRET = first_number(T0 % 86_400_000)

# What every live region of the page says (role status or alert, or
# aria-live), the trailing no-break space of a repeated message left out.
LIVE = """return [...document.querySelectorAll('[role=status], [role=alert], [aria-live]')]
  .filter(e => e.getAttribute('aria-live') !== 'off')
  .map(e => e.textContent.replace(/\\u00a0$/, ''));"""
# The focused element: its tag, its text, whether it is in the end's note.
FOCUSED = """const e = document.activeElement;
return e ? [e.tagName, e.textContent.slice(0, 40), !!e.closest('.ended')] : null;"""


def exit_click(page):
    page.click("BitBtn3")


def about_then_exit(page):
    page.open_about()
    page.click("BitBtn3")


def close_box(page):
    page.js("document.querySelector('#TForm1 .close').id = 'main-close'")
    page.click("main-close")


def key_on_exit(key):
    def end(page):
        for _ in range(2):  # the field, the guess button, «Выход»
            page.keys(Keys.TAB)
        wait(lambda: page.focused() == "BitBtn3", f"Tab to «Выход» (at {page.focused()!r})")
        page.keys(key)
    return end


# How the game ends, as a player ends it.
ENDINGS = {
    "a click on «Выход»": exit_click,
    "Enter on «Выход»": key_on_exit(Keys.ENTER),
    "Space on «Выход»": key_on_exit(Keys.SPACE),
    "the main form's close box": close_box,
    "«Выход» with the About form open": about_then_exit,
}


def main():
    served = Site(site)
    try:
        with Browser(clock=T0) as page:
            for way, end in ENDINGS.items():
                page.open(served.url)
                # A guess first: the live region then holds its message and count.
                page.guess((SECRET + 500) % 1000)
                wait(lambda: page.text("Label4") == "1", f"{way}: the guess is counted")
                said = page.message()
                check(said in (LOWER, HIGHER), f"{way}: the guess says {said!r}")
                check(page.js(LIVE) == [f"{said} Попытка : 1"], f"{way}: before the end the live regions say "
                      f"{page.js(LIVE)}")
                wait(lambda: page.focused() == "MaskEdit1", f"{way}: the focus in the field after the guess")

                end(page)
                wait(lambda: page.js("return !!document.querySelector('.ended')"), f"{way} ends the game")
                check(not page.js("return !!document.querySelector('#TForm1, #TForm2, dialog')"),
                      f"{way}: a form stayed on the page")
                note = page.js("return document.querySelector('.ended').textContent")
                check(note == "Игра окончена. Новая игра", f"{way}: the page says {note!r}")
                focused = page.js(FOCUSED)
                check(focused == ["A", "Новая игра", True], f"{way}: the focus is on {focused}")
                live = page.js(LIVE)
                check(live == ["Игра окончена."], f"{way}: the live regions say {live} after the end")
                check(page.errors() == [], f"{way}: uncaught errors {page.errors()}")
                print(f"{way}: the focus on «Новая игра», the live region says «Игра окончена.»")

            # Enter on the focused «Новая игра»: a new game.
            page.keys(Keys.ENTER)
            wait(lambda: page.js("return !!document.getElementById('TForm1')") and page.message() == PROMPT,
                 "Enter on «Новая игра» starts a new game")
            check(page.text("Label4") == "0", f"the new game's counter is {page.text('Label4')!r}")
    finally:
        served.stop()


run(main)
