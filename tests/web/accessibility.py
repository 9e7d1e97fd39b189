#!/usr/bin/python3
"""The page for players who read it with a screen reader, a magnifier, the
system's high-contrast colours or a finger. axe-core (from npm, run inside the
page) finds no violation in six states: at the start, after a guess, with the
error box, with the author menu, with the About form and after a hit. The one
exception is the design's own colour of the hit number, green on the forms'
lavender (3.38:1), in the default colours (web/README.md); with the system
asking for more contrast there is none. A screen reader hears the counter with
its caption after each guess, and cannot read the hidden number before a hit.
In Chromium (which can emulate them) also: under forced colours the hit number
is in the system's text colour like every text, and the active caption is
told apart by the system's highlight colours; under a dark scheme the
forms keep their designed colours; on a
touch screen the close boxes and the menu's item are at least 24 x 24
pixels; the glyphs are vectors; the page has a description.
Usage: accessibility.py SITE_FOLDER [chromium|firefox|webkit]"""
import os

from browser import ENGINE, HIT, Browser, Keys, Site, check, first_number, run, site_from_arguments, wait

site = site_from_arguments()
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core", "axe.min.js")
DAY = 86_400_000
T0 = 20_200 * DAY + 33_000_456


def violations(page):
    """axe-core's violations on the page now: (rule, impact, elements)."""
    if not page.js("return !!window.axe"):
        with open(AXE, encoding="utf-8") as source:
            page.js(source.read() + "\nreturn true;")
    found = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ['violations']})
          .then(result => done(result.violations.map(v => [v.id, v.impact, v.nodes.map(n => n.target.join(' '))])),
                error => done([['axe failed', String(error), []]]));""")
    return [tuple(each) for each in found]


def design_colours_only(found):
    """Whether the violations are only the hit number's designed green."""
    return all(rule == "color-contrast" and targets == ["#Label1"] for rule, _, targets in found)


def main():
    if not os.path.isfile(AXE):
        print(f"FAIL: no axe-core at {AXE}: scripts/setup.sh test installs it (npm)")
        raise SystemExit(1)
    served = Site(site)
    try:
        with Browser(clock=T0) as page:
            states(page, served.url)
        if ENGINE == "chromium":
            with Browser(clock=T0) as page:
                contrast_and_forced_colours(page, served.url)
            with Browser(clock=T0, width=360, height=740, mobile=True) as page:
                touch_screen(page, served.url)
        else:
            print(f"skipped in {ENGINE}: emulated contrast, forced colours and touch screen")
    finally:
        served.stop()


def states(page, url):
    page.open(url)
    secret = first_number(T0 % DAY)
    findings = {}
    findings["at the start"] = violations(page)
    check(page.text("Label1") == "" and not page.shown("Label1"), "the hidden number shows or has a text")

    page.guess((secret + 500) % 1000)
    wait(lambda: page.text("Label4") == "1", "the guess is counted")
    heard = page.js("return document.querySelector('.announcer[role=status]').textContent")
    check(heard.rstrip("\u00a0") == f"{page.message()} Попытка : 1",
          f"after a guess a screen reader is told {heard!r}")
    findings["after a guess"] = violations(page)

    page.chord(Keys.CONTROL, "a")
    page.keys(Keys.DELETE, Keys.ENTER)
    wait(lambda: page.js("return !!document.querySelector('dialog[open]')"), "the error box")
    findings["with the error box"] = violations(page)
    page.keys(Keys.ENTER)
    wait(lambda: not page.js("return !!document.querySelector('dialog')"), "the error box closes")

    client = page.js("return document.querySelector('#TForm1 .client')")
    page.press_at(client, (20, 200), "right")
    wait(page.shown_menu, "the author menu")
    findings["with the author menu"] = violations(page)
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), "the About form")
    findings["with the About form"] = violations(page)
    page.keys(Keys.ESCAPE)
    wait(lambda: not page.shown("TForm2"), "Esc closes the About form")

    drawn = first_number(T0 % DAY)  # the clock stands still: coming back drew the same number
    page.guess(drawn)
    wait(lambda: page.message() == HIT, "the hit")
    findings["after a hit"] = violations(page)

    for state, found in findings.items():
        allowed = state == "after a hit" and design_colours_only(found)
        check(not found or allowed, f"{state}: axe finds {found}")
        print(f"{state}: {'the hit number’s designed green only' if found else 'no violation'}")
    check(page.errors() == [], f"uncaught errors {page.errors()}")


def contrast_and_forced_colours(page, url):
    secret = first_number(T0 % DAY)
    # A dark scheme keeps the designed colours: dark texts on the lavender, a
    # white field, light buttons with dark captions.
    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    page.open(url)
    colours = page.js("const s = e => getComputedStyle(e);"
                      "return [s(document.querySelector('#TForm1 .client')).backgroundColor, s(Label2).color,"
                      " s(Label3).color, s(MaskEdit1).backgroundColor, s(MaskEdit1).color, s(BitBtn3).backgroundColor,"
                      " s(BitBtn3).color]")
    check(colours == ["rgb(205, 206, 254)", "rgb(0, 0, 0)", "rgb(0, 0, 0)", "rgb(255, 255, 255)", "rgb(0, 0, 0)",
                      "rgb(240, 240, 240)", "rgb(0, 0, 0)"],
          f"under a dark scheme the forms' colours are {colours}")
    print("dark scheme: the designed colours")
    page.cdp("Emulation.setEmulatedMedia", {"features": []})

    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-contrast", "value": "more"}]})
    page.open(url)
    page.guess(secret)
    wait(lambda: page.message() == HIT, "the hit, with more contrast")
    found = violations(page)
    check(not found, f"with more contrast asked for, axe finds {found}")
    print("more contrast, after a hit: no violation")

    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
    # The system's colours throughout: the number, like every text, in its
    # text colour on its ground.
    number = page.js("const s = getComputedStyle(Label1), m = getComputedStyle(Label2),"
                     " g = getComputedStyle(document.querySelector('#TForm1 .client'));"
                     "return [s.color, m.color, g.backgroundColor]")
    check(number[0] == number[1] and number[0] != number[2],
          f"in forced colours the hit number is not in the system's text colour on its ground: {number}")
    client = page.js("return document.querySelector('#TForm1 .client')")
    page.press_at(client, (20, 200), "right")
    wait(page.shown_menu, "the author menu in forced colours")
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), "the About form in forced colours")
    captions = page.js("return [...document.querySelectorAll('.window > .caption')]"
                       ".map(c => [c.parentElement.id, c.parentElement.classList.contains('active'),"
                       " getComputedStyle(c).backgroundColor, getComputedStyle(c).color])")
    active = [c for c in captions if c[1]]
    inactive = [c for c in captions if not c[1]]
    check(active and inactive and active[0][2:] != inactive[0][2:],
          f"in forced colours the active caption looks like the inactive one: {captions}")
    print(f"forced colours: the number {number[:2]}, captions {captions}")


def touch_screen(page, url):
    page.open(url)
    boxes = page.js("return [...document.querySelectorAll('.caption > .close')].filter(b => b.offsetParent)"
                    ".map(b => { const r = b.getBoundingClientRect(); return [r.width, r.height]; })")
    check(boxes and all(w >= 24 and h >= 24 for w, h in boxes), f"the close boxes on a touch screen: {boxes}")
    client = page.js("return document.querySelector('#TForm1 .client')")
    page.press_at(client, (20, 200), "right")
    wait(page.shown_menu, "the author menu on a touch screen")
    item = page.js("const r = document.querySelector('.menu button').getBoundingClientRect(); return [r.width, r.height]")
    check(item[0] >= 24 and item[1] >= 24, f"the menu's item on a touch screen: {item}")
    glyphs = page.js("return [...document.querySelectorAll('.button img')].map(i => i.getAttribute('src'))")
    check(glyphs and all(src.endswith(".svg") for src in glyphs), f"the glyphs are no vectors: {glyphs}")
    description = page.js("const m = document.querySelector('meta[name=description]'); return m && m.content")
    check(bool(description), "the page has no description")
    print(f"touch screen: close boxes {boxes}, menu item {item}")


run(main)
