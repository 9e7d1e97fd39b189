#!/usr/bin/python3
"""The About form on short screens: a phone turned sideways (640 x 360) and a
1280 x 800 screen at 200 % zoom (640 x 400 pixels of the page, each two of the
screen's; in Chromium at that pixel ratio). Opened from the author menu, the
About form lies inside the visible part of the page.
SCREENSHOTS=DIR keeps the zoomed page as DIR/web-zoom-200.png.
Usage: screens.py SITE_FOLDER [chromium|firefox|webkit]"""
import os

from browser import Browser, Site, check, run, site_from_arguments, wait

site = site_from_arguments()


def about_in_view(page, what):
    client = page.js("return document.querySelector('#TForm1 .client')")
    page.press_at(client, (20, 200), "right")
    wait(page.shown_menu, f"{what}: the author menu")
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), f"{what}: the About form")
    box = wait(lambda: page.js("""
        const r = document.getElementById('TForm2').getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight + 0.5 && r.left >= 0 && r.right <= innerWidth + 0.5
          ? [r.left, r.top, r.right, r.bottom] : null;"""),
        f"{what}: the About form inside the visible page, not "
        + str(page.js("const r = document.getElementById('TForm2').getBoundingClientRect();"
                      "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight]")))
    print(f"{what}: the About form at {box}")


def main():
    served = Site(site)
    try:
        with Browser(width=640, height=360) as page:
            if page.can("cdp"):  # the page's 640 x 360, as on the phone (not the headless window's)
                page.cdp("Emulation.setDeviceMetricsOverride", {
                    "width": 640, "height": 360, "deviceScaleFactor": 3, "mobile": True})
            page.open(served.url)
            about_in_view(page, "a phone turned sideways")
        with Browser(width=640, height=400) as page:
            if page.can("cdp"):
                page.cdp("Emulation.setDeviceMetricsOverride", {
                    "width": 640, "height": 400, "deviceScaleFactor": 2, "mobile": False})
            page.open(served.url)
            about_in_view(page, "1280 x 800 at 200 %")
            if os.environ.get("SCREENSHOTS"):
                page.driver.save_screenshot(os.path.join(os.environ["SCREENSHOTS"], f"web-zoom-200-{page.engine}.png"))
            check(page.errors() == [], f"uncaught errors {page.errors()}")
    finally:
        served.stop()


run(main)
