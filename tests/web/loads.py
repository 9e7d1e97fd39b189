#!/usr/bin/python3
"""The page as it loads and comes back: six loads in a row, each with no
uncaught error (events that reach the page before the game's module is ready
are no error); and a page left for another and brought back with the
browser's Back shows the field as the game holds it, whether the browser
kept the page (its back-forward cache) or loads it anew.
Usage: loads.py SITE_FOLDER [chromium|firefox|webkit]"""
from browser import HIGHER, LOWER, Browser, Keys, Site, check, run, site_from_arguments, wait

site = site_from_arguments()


def main():
    served = Site(site)
    try:
        with Browser() as page:
            for load in range(1, 7):
                page.open(served.url + f"?load={load}")
                wait(lambda: page.focused() == "MaskEdit1", f"load {load}: the focus in the field")
                page.keys("5")
                wait(lambda: page.field()[0] == "5  ", f"load {load}: a digit typed")
                check(page.errors() == [], f"load {load}: uncaught errors {page.errors()}")

            # A guess of 300, another page, Back.
            page.open(served.url)
            page.chord(Keys.CONTROL, "a")
            page.keys("300", Keys.ENTER)
            wait(lambda: page.text("Label4") == "1", "the guess is counted")
            # (Not the font's licence: WebKitGTK shows a text file with a
            # style attribute of its own, which the site's policy refuses.)
            page.driver.get(served.url + "another-page")
            wait(lambda: page.js("return document.readyState") == "complete" and not page.js(
                "return !!document.getElementById('MaskEdit1')"), "another page")
            page.driver.back()
            wait(lambda: page.js("return !!document.getElementById('MaskEdit1') && document.readyState") == "complete",
                 "the game's page again")
            wait(lambda: page.message(), "the message line again")
            kept = page.text("Label4") == "1"
            expected = "300" if kept else "000"
            wait(lambda: page.field()[0] == expected,
                 f"back {'from the cache' if kept else 'loaded anew'}: the field shows {page.field()[0]!r}, "
                 f"the game holds {expected!r}")
            if kept and page.can("cdp"):
                # An input method's text, held across frames just after the
                # return, stays in the field until it is committed or dropped.
                page.cdp("Input.imeSetComposition", {"text": "12", "selectionStart": 2, "selectionEnd": 2})
                page.driver.execute_async_script(
                    "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));")
                composing = page.field()[0]
                page.cdp("Input.imeSetComposition", {"text": "", "selectionStart": 0, "selectionEnd": 0})
                check("12" in composing, f"back: an input method's text in the field is replaced: {composing!r}")
                wait(lambda: page.field()[0] == "300", "the dropped composition leaves the field as it was")
            if kept:
                page.keys(Keys.ENTER)
                wait(lambda: page.text("Label4") == "2", "a guess after Back is counted")
                check(page.message() in (LOWER, HIGHER) or page.text("Label1") == "300",
                      f"the guess after Back: {page.message()!r}")
                check(not page.js("return !!document.querySelector('dialog')"), "an error box for the shown 300")
            print(f"back: {'kept by the browser' if kept else 'loaded anew'}")
            check(page.errors() == [], f"uncaught errors {page.errors()}")
    finally:
        served.stop()


run(main)
