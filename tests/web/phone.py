#!/usr/bin/python3
"""The web page on a phone: a 360 pixels wide touch screen. Both forms fit its
width, the field asks for the numeric keyboard, a tap anywhere on the field
and the keyboard's digits and a tap on OK play a guess, a long press on the
form opens the author menu, and the About form opened from it closes on a tap
on its ground, which draws a number. In Chromium the touches are its
emulation's and the digits a phone keyboard's text; in Firefox the touches
are the driver's touch pointer (WebKitGTK's driver has none) and the digits
keys.
SCREENSHOTS=DIR keeps the phone's screen as DIR/web-phone.png.
Usage: phone.py SITE_FOLDER"""
import os
import sys

from browser import ENGINE, PROMPT, Browser, Site, check, first_number, run, site_from_arguments, wait

site = site_from_arguments()
WIDTH, HEIGHT = 360, 740
DAY = 86_400_000
T0 = 20_100 * DAY + 45_000_123


def type_digits(page, digits):
    """Digits from the phone's keyboard."""
    if page.can("cdp"):
        for digit in digits:
            page.cdp("Input.insertText", {"text": digit})
    else:
        page.keys(*digits)


def where(page, script):
    """The page's point (x, y) that the script returns for an element."""
    return page.js("const r = (" + script + ").getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")


def taps_seen(page):
    """How many clicks the page has seen: a tap ends in one, after the press
    the browser makes of it, which may come well after the finger is lifted."""
    return page.js("""
        if (window.tapsSeen === undefined) {
          window.tapsSeen = 0;
          addEventListener('click', () => { window.tapsSeen++; }, true);
        }
        return window.tapsSeen;""")


def tap_at(page, x, y):
    before = taps_seen(page)
    page.tap(x, y)
    wait(lambda: taps_seen(page) > before, f"the tap at ({x:.0f}, {y:.0f}) reaches the page")


def tap(page, script):
    left, top, width, height = where(page, script)
    tap_at(page, left + width / 2, top + height / 2)


def screen_width(page):
    """The page's width: the phone's 360 pixels (Firefox's narrowest window is 500)."""
    return page.js("return document.documentElement.clientWidth")


def inside_screen(page, form):
    left, top, width, height = where(page, f"document.getElementById('{form}')")
    return left >= 0 and left + width <= screen_width(page)


def main():
    if ENGINE == "webkit":
        print("SKIP: WebKitGTK's driver has no touch pointer")
        sys.exit(77)
    served = Site(site)
    try:
        with Browser(width=WIDTH, height=HEIGHT, mobile=True, clock=T0) as page:
            play(page, served.url)
    finally:
        served.stop()


def play(page, url):
    page.open(url)
    check(page.message() == PROMPT, "the prompt on the phone")
    if page.can("cdp"):
        check(screen_width(page) == WIDTH, f"the phone's screen is {screen_width(page)} pixels wide")
    check(inside_screen(page, "TForm1"), f"the main form leaves the screen: {where(page, 'TForm1')}")
    scroll_width = page.js("return document.documentElement.scrollWidth")
    check(scroll_width <= screen_width(page), f"the page is {scroll_width} pixels wide on a {screen_width(page)} pixels screen")
    check(page.js("return MaskEdit1.inputMode") == "numeric", "the field does not ask for the numeric keyboard")

    # A tap in the middle of the field and one past its text, as players tap
    # to bring up the keyboard: the field is then ready for the digits, which
    # replace its number.
    for place in ("middle", "end"):
        left, top, width, height = where(page, "MaskEdit1")
        tap_at(page, left + (width / 2 if place == "middle" else width - 3), top + height / 2)
        wait(lambda: page.focused() == "MaskEdit1", "a tap gives the field the focus")
        wait(lambda: page.field()[1:] == [0, 3], f"a tap at the field's {place} readies it: {page.field()}")
        type_digits(page, "527")
        wait(lambda: page.field()[0] == "527", f"the keyboard's digits after a tap at the {place}: {page.field()}")
    tap_at(page, *where(page, "MaskEdit1")[:2])
    wait(lambda: page.field()[1:] == [0, 3], f"a tap at the field's corner readies it: {page.field()}")
    type_digits(page, "7")
    wait(lambda: page.field()[0] == "7  ", f"the keyboard's digit: {page.field()}")
    tap(page, "BitBtn1")
    wait(lambda: page.text("Label4") == "1", "a tap on OK counts an attempt")
    secret = first_number(T0 % DAY)
    expected = "Браво! Вы угодали число!!!" if secret == 7 else (
        "Ваше число меньше загаданного!!!" if 7 < secret else "Ваше число больше загаданного!!!")
    check(page.message() == expected, f"the guess 7 against {secret}: {page.message()!r}")

    # A long press on the form's ground: the author menu.
    left, top, _, _ = where(page, "document.querySelector('#TForm1 .client')")
    page.touch("touchStart", left + 30, top + 200)
    wait(page.shown_menu, "a long press opens the author menu")
    page.touch("touchEnd")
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
    tap(page, "MaskEdit1")
    wait(lambda: page.field()[1:] == [0, 3], f"a tap readies the field: {page.field()}")
    type_digits(page, f"{drawn:03d}")
    tap(page, "BitBtn1")
    wait(lambda: page.text("Label4") == "2", "the second guess is counted")
    check(page.message() == "Браво! Вы угодали число!!!" and page.text("Label1") == str(drawn),
          f"coming back from the About form did not draw {drawn}: {page.message()!r}")


run(main)
