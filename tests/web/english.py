#!/usr/bin/python3
"""The web page's language: English for a browser whose first preferred
language is English, Russian for every other, whatever comes second. Under
English every text of both forms, the menu and the end is English, and each
text lies inside its form.
SCREENSHOTS=DIR keeps the English page as DIR/web-english.png.
Usage: english.py SITE_FOLDER"""
import os

from browser import PROMPT, Browser, Keys, Site, check, run, site_from_arguments, wait

site = site_from_arguments()

ENGLISH = {
    "Label2": "The computer has picked a number. Guess it!",
    "Label3": "Attempt :",
    "BitBtn1": "OK",
    "BitBtn2": "Again",
    "BitBtn3": "Exit",
    "TForm2.Label1": "Author  : Bortomir",
    "TForm2.Label4": "Nordelsk",
    "TForm2.Label5": "2003",
}


def inside(page, form):
    """The controls of a form that reach outside its client area."""
    return page.js("""
        const client = document.querySelector('#' + arguments[0] + ' .client').getBoundingClientRect();
        return [...document.querySelectorAll('#' + arguments[0] + ' .client > *')]
          .filter(e => e.getClientRects().length > 0)
          .filter(e => { const r = e.getBoundingClientRect();
                         return r.left < client.left || r.top < client.top
                                || r.right > client.right + 0.5 || r.bottom > client.bottom + 0.5; })
          .map(e => e.id);""", form)


def english(url):
    with Browser(languages="en-US,en,ru") as page:
        page.open(url)
        check(page.js("return document.documentElement.lang") == "en", "the page's language is not English")
        check(page.driver.title == "Guess the Number", f"the title is {page.driver.title!r}")
        caption = page.js("return document.querySelector('#TForm1 .title').textContent")
        check(caption == "Guess a number from 0 to 1000", f"the main form's caption is {caption!r}")
        check(page.js("return MaskEdit1.getAttribute('aria-label')") == "Your number", "the field's name")

        client = page.js("return document.querySelector('#TForm1 .client')")
        page.press_at(client, (20, 200), "right")
        wait(page.shown_menu, "the author menu")
        item = page.js("return document.querySelector('.menu button').textContent")
        check(item == "About the author", f"the menu's item is {item!r}")
        page.click_menu_item()
        wait(lambda: page.shown("TForm2"), "the About form")
        caption = page.js("return document.querySelector('#TForm2 .title').textContent")
        check(caption == "About the author ", f"the About form's caption is {caption!r}")
        for control, text in ENGLISH.items():
            shown = page.text(control).strip() if control.startswith("BitBtn") else page.text(control)
            check(shown == text, f"{control} says {shown!r}, not {text!r}")
        for form in ("TForm1", "TForm2"):
            outside = inside(page, form)
            check(not outside, f"{form}: {outside} reach outside the form")
        portrait = page.js("return document.getElementById('TForm2.Image1').alt")
        check(portrait == "Portrait of the author", f"the portrait's name is {portrait!r}")
        if os.environ.get("SCREENSHOTS"):
            page.driver.save_screenshot(os.path.join(os.environ["SCREENSHOTS"], "web-english.png"))
        page.keys(Keys.ESCAPE)
        wait(lambda: not page.shown("TForm2"), "Esc closes the About form")
        page.click("BitBtn3")
        wait(lambda: page.js("return !!document.querySelector('.ended')"), "Exit ends the game")
        ended = page.js("return document.querySelector('.ended').textContent")
        check(ended == "The game is over. New game", f"the end says {ended!r}")


def russian(url, languages):
    with Browser(languages=languages) as page:
        page.open(url)
        check(page.message() == PROMPT, f"{languages}: the message line says {page.message()!r}")
        check(page.driver.title == "Угадай число", f"{languages}: the title is {page.driver.title!r}")
        check(page.js("return document.documentElement.lang") == "ru", f"{languages}: the page is not Russian")
        outside = inside(page, "TForm1")
        check(not outside, f"{languages}: {outside} reach outside the main form")


def main():
    served = Site(site)
    try:
        english(served.url)
        for languages in ("ru-RU,en", "de-DE,en-US", "uk,en"):
            russian(served.url, languages)
        with Browser(languages="en-GB") as page:
            page.open(served.url)
            check(page.message() == ENGLISH["Label2"], f"en-GB: the message line says {page.message()!r}")
    finally:
        served.stop()


run(main)
