#!/usr/bin/python3
"""The page's font as the page draws it: in Russian and in English, through a
game's states (the start, the error box, a lower and a higher guess, the
hit, the author menu and the About form), every character the page draws in its own font has a
glyph in the face it is drawn in, the bold one for bold text. The faces are
cut down to the game's texts, the bold one to the texts drawn bold: a text
drawn in a face that lacks its letters would show them in another font.
Usage: fonts.py SITE_FOLDER"""
import glob
import os

from fontTools.ttLib import TTFont

from browser import Browser, Keys, Site, check, first_number, run, site_from_arguments, wait

site = site_from_arguments()
CLOCK = 12 * 3600 * 1000 + 345  # a number in the middle of the range

# The characters of the visible texts drawn in the page's own font, by
# weight: text nodes, the field's value, the box's button.
DRAWN = """
const drawn = {bold: '', regular: ''};
const add = (element, text) => {
  const style = getComputedStyle(element);
  if (!text.trim() || !style.fontFamily.includes('Game Sans') || !element.getClientRects().length
      || style.visibility === 'hidden')
    return;
  drawn[parseInt(style.fontWeight, 10) >= 600 ? 'bold' : 'regular'] += text;
};
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
while (walker.nextNode())
  if (walker.currentNode.parentElement)
    add(walker.currentNode.parentElement, walker.currentNode.textContent);
for (const input of document.querySelectorAll('input'))
  add(input, input.value);
return drawn;
"""


def face(weight):
    path = glob.glob(os.path.join(site, "fonts", f"GameSans-{weight}.*.woff2"))
    check(len(path) == 1, f"the {weight} face in the site: {path}")
    return {chr(point) for point in TTFont(path[0]).getBestCmap()}


def collect(page, drawn, state):
    now = page.js(DRAWN)
    for weight in ("bold", "regular"):
        drawn[weight][state] = drawn[weight].get(state, "") + now[weight]


def play(url, languages, drawn):
    number = first_number(CLOCK)
    with Browser(languages=languages, clock=CLOCK) as page:
        page.open(url)
        collect(page, drawn, "the start")
        start = page.text("Label2")

        # The error box: a guess with a blank field.
        page.chord(Keys.CONTROL, "a")
        page.keys(Keys.DELETE, Keys.ENTER)
        wait(lambda: page.js("return !!document.querySelector('dialog[open]')"), "the error box")
        collect(page, drawn, "the error box")
        page.keys(Keys.ENTER)
        wait(lambda: not page.js("return !!document.querySelector('dialog[open]')"), "the error box closes")

        for guess, state in ((number - 1, "a lower guess"), (number + 1, "a higher guess")):
            page.guess(guess)
            wait(lambda: page.text("Label2") not in ("", start), f"{state}: the message")
            collect(page, drawn, state)
            start = page.text("Label2")

        page.guess(number)
        wait(lambda: page.text("Label1") == str(number), "the hit shows the number")
        collect(page, drawn, "the hit")

        client = page.js("return document.querySelector('#TForm1 .client')")
        page.press_at(client, (20, 200), "right")
        wait(page.shown_menu, "the author menu")
        collect(page, drawn, "the author menu")
        page.click_menu_item()
        wait(lambda: page.shown("TForm2"), "the About form")
        collect(page, drawn, "the About form")


def main():
    faces = {"bold": face("Bold"), "regular": face("Regular")}
    served = Site(site)
    try:
        for languages in ("ru-RU,ru", "en-US,en"):
            drawn = {"bold": {}, "regular": {}}
            play(served.url, languages, drawn)
            for weight, states in drawn.items():
                check(any(states.values()), f"{languages}: no {weight} text drawn at all")
                for state, text in states.items():
                    missing = sorted(set(text) - faces[weight] - {"\n"})
                    check(not missing, f"{languages}, {state}: the {weight} face has no glyph for "
                                       f"{''.join(missing)!r}, drawn in {text!r}")
    finally:
        served.stop()


run(main)
