#!/usr/bin/python3
"""The web page without the network: after one visit, with the server
stopped, the page loads again from what its service worker kept (reloaded,
in a new tab, and in the browser started anew on the same profile) and plays.
Usage: offline.py SITE_FOLDER"""
import shutil
import tempfile

from browser import HIGHER, HIT, LOWER, PROMPT, Browser, Site, check, run, site_from_arguments, wait

site = site_from_arguments()
# What a visit needs: the page (asked for by its folder's address), its
# style, its script, the module, the manifest, two fonts, five pictures (the
# tab's PNG icon among them).
KEPT = 12


def plays(page, what):
    check(page.message() == PROMPT and page.text("Label4") == "0", f"{what}: the game's start")
    wait(lambda: page.focused() == "MaskEdit1", f"{what}: the focus in the field")
    page.guess(500)
    wait(lambda: page.text("Label4") == "1", f"{what}: a guess is counted")
    check(page.message() in (LOWER, HIGHER, HIT), f"{what}: the message line says {page.message()!r}")
    fonts = page.js("return [...document.fonts].filter(f => f.status === 'loaded').length")
    check(fonts == 2, f"{what}: {fonts} of the page's two font faces loaded")
    # The tab's icons come from what was kept too.
    icons = page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        Promise.all([...document.querySelectorAll('link[rel=icon]')].map(link => fetch(link.href)
          .then(r => r.status + ' ' + link.getAttribute('href'), () => 'refused ' + link.getAttribute('href'))))
          .then(done);""")
    check(len(icons) == 2 and all(each.startswith("200 ") for each in icons), f"{what}: the tab's icons {icons}")


def main():
    served = Site(site)
    url = served.url
    profile = tempfile.mkdtemp(prefix="web-offline-profile-")
    try:
        with Browser(profile=profile) as page:
            page.open(url)
            count = wait(lambda: page.kept_files(), "the service worker keeps the site and controls the page")
            check(count == KEPT, f"the service worker keeps {count} files, not {KEPT}")

            # Another address of the server is the server's: not the game's
            # page, whose files would be looked for in the wrong folder.
            page.driver.get(url + "some/deep/page")
            wait(lambda: page.js("return document.readyState") == "complete", "the deep address loads")
            body = page.js("return document.body.textContent")
            check("404" in body and not page.js("return !!window.createGame"),
                  f"another address of the server shows {body[:80]!r}")

            served.stop()
            served = None
            status = page.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                fetch('LICENSE-not-kept', {cache: 'no-store'}).then(r => done(r.status), () => done('refused'));""")
            check(status == "refused", f"the stopped server still answers ({status})")

            page.open(url)
            plays(page, "reloaded with no network")
            page.driver.switch_to.new_window("tab")
            page.open(url + "?again")
            plays(page, "a new tab with no network")
            # A bookmark of the page's own name, and one with a query.
            page.open(url + "index.html")
            plays(page, "index.html with no network")
            page.open(url + "index.html?from=bookmark")
            plays(page, "index.html with a query, with no network")
        with Browser(profile=profile) as page:
            if page.can("restart"):
                page.open(url)
                plays(page, "the browser started again with no network")
            else:
                print(f"skipped in {page.engine}: a browser started again on the same profile")
    finally:
        if served:
            served.stop()
        shutil.rmtree(profile, ignore_errors=True)


run(main)
