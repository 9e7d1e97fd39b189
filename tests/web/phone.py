#!/usr/bin/python3
"""The web page on a phone: a 360 pixels wide touch screen. Both forms fit its
width, the field asks for the numeric keyboard, a tap on the field and the
keyboard's digits and a tap on OK play a guess, a long press on the form
opens the author menu, and the About form opened from it closes on a tap on
its ground, which draws a number.
SCREENSHOTS=DIR keeps the phone's screen as DIR/web-phone.png.
Usage: phone.py SITE_FOLDER"""
import os

from browser import PROMPT, Browser, Site, check, first_number, run, site_from_arguments, wait

site = site_from_arguments()
WIDTH, HEIGHT = 360, 740
DAY = 86_400_000
T0 = 20_100 * DAY + 45_000_123


def touch(page, kind, x=None, y=None):
    points = [] if x is None else [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def where(page, script):
    """The page's point (x, y) that the script returns for an element."""
    return page.js("const r = (" + script + ").getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")


def tap_at(page, x, y):
    touch(page, "touchStart", x, y)
    touch(page, "touchEnd")


def tap(page, script):
    left, top, width, height = where(page, script)
    tap_at(page, left + width / 2, top + height / 2)


def inside_screen(page, form):
    left, top, width, height = where(page, f"document.getElementById('{form}')")
    return left >= 0 and left + width <= WIDTH


def main():
    served = Site(site)
    try:
        with Browser(width=WIDTH, height=HEIGHT, mobile=True, clock=T0) as page:
            play(page, served.url)
    finally:
        served.stop()


def play(page, url):
    page.open(url)
    check(page.message() == PROMPT, "the prompt on the phone")
    check(inside_screen(page, "TForm1"), f"the main form leaves the screen: {where(page, 'TForm1')}")
    scroll_width = page.js("return document.documentElement.scrollWidth")
    check(scroll_width <= WIDTH, f"the page is {scroll_width} pixels wide on a {WIDTH} pixels screen")
    check(page.js("return MaskEdit1.inputMode") == "numeric", "the field does not ask for the numeric keyboard")

    # A tap on the field, the keyboard's digits, a tap on OK.
    tap(page, "MaskEdit1")
    wait(lambda: page.focused() == "MaskEdit1", "a tap gives the field the focus")
    page.js("MaskEdit1.setSelectionRange(0, 3)")  # the handles of a phone's selection: all of it
    wait(lambda: page.field() == ["000", 0, 3], f"the phone's selection taken: {page.field()}")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "7"})
    wait(lambda: page.field()[0] == "7  ", f"the keyboard's digit: {page.field()}")
    tap(page, "BitBtn1")
    wait(lambda: page.text("Label4") == "1", "a tap on OK counts an attempt")
    secret = first_number(T0 % DAY)
    expected = "Браво! Вы угодали число!!!" if secret == 7 else (
        "Ваше число меньше загаданного!!!" if 7 < secret else "Ваше число больше загаданного!!!")
    check(page.message() == expected, f"the guess 7 against {secret}: {page.message()!r}")

    # A long press on the form's ground: the author menu.
    left, top, _, _ = where(page, "document.querySelector('#TForm1 .client')")
    touch(page, "touchStart", left + 30, top + 200)
    wait(page.shown_menu, "a long press opens the author menu")
    touch(page, "touchEnd")
    check(page.shown_menu(), "lifting the finger closed the menu")
    tap(page, "document.querySelector('.menu button')")
    wait(lambda: page.shown("TForm2"), "the menu item opens the About form")
    check(inside_screen(page, "TForm2"), f"the About form leaves the screen: {where(page, 'TForm2')}")
    about = where(page, "document.getElementById('TForm2')")
    main = where(page, "document.getElementById('TForm1')")
    check(about[1] >= main[1] + main[3], "the About form covers the main form on the phone")
    page.js("window.scrollTo(0, document.body.scrollHeight)")
    if os.environ.get("SCREENSHOTS"):
        page.js("window.scrollTo(0, 0)")
        page.driver.save_screenshot(os.path.join(os.environ["SCREENSHOTS"], "web-phone.png"))

    # A tap on its ground closes it, and the main form draws: its number is hit.
    page.set_clock(T0 + 5_000)
    left, top, width, height = where(page, "document.querySelector('#TForm2 .client')")
    tap_at(page, left + width - 10, top + height - 10)
    wait(lambda: not page.shown("TForm2"), "a tap on the About form's ground closes it")
    drawn = first_number((T0 + 5_000) % DAY)
    wait(lambda: page.focused() == "MaskEdit1", "the focus back in the field")
    page.js("MaskEdit1.setSelectionRange(0, 3)")
    wait(lambda: page.field()[1:] == [0, 3], f"the phone's selection taken: {page.field()}")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": f"{drawn:03d}"})
    tap(page, "BitBtn1")
    wait(lambda: page.text("Label4") == "2", "the second guess is counted")
    check(page.message() == "Браво! Вы угодали число!!!" and page.text("Label1") == str(drawn),
          f"coming back from the About form did not draw {drawn}: {page.message()!r}")


run(main)
