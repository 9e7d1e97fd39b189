#!/usr/bin/python3
"""A new version of the site reaches a player who has visited the old one,
though every file of the old one came with a long cache lifetime: the new
service worker installs, keeps the new page (not the browser's cached copy
of the old one), removes the old version's files and serves the new bytes.
Version 2 is version 1 with a changed page, published as the build publishes
the site.
Usage: update.py SITE_FOLDER [ENGINE]"""
import json
import os
import shutil
import subprocess
import tempfile
import time

from browser import PROMPT, Browser, Site, check, run, site_from_arguments, wait

site = site_from_arguments()
built = os.path.join(os.path.dirname(os.path.abspath(site)), "web")
PUBLISH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "publish.py")
MARK = '<meta name="site-test" content="version 2">'
YEAR = 365 * 24 * 3600


def second_version(folder):
    """The site again from a copy of its staged files with a changed page."""
    stage = os.path.join(folder, "stage")
    shutil.copytree(os.path.join(built, "stage"), stage)
    with open(os.path.join(built, "assets.json"), encoding="utf-8") as names:
        staged = [name for name in json.load(names) if name != "sw.js"] + ["sw.js.in"]
    page = os.path.join(stage, "index.html")
    with open(page, encoding="utf-8") as source:
        text = source.read()
    check("<head>" in text, "the staged page has no <head>")
    with open(page, "w", encoding="utf-8") as out:
        out.write(text.replace("<head>", "<head>\n" + MARK, 1))
    second = os.path.join(folder, "site")
    subprocess.run(["/usr/bin/python3", PUBLISH, stage, second, os.path.join(folder, "assets.json")]
                   + [os.path.join(stage, name) for name in staged], check=True)
    return second


def kept_versions(page):
    """The names of the service worker's caches."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        caches.keys().then(done, () => done(null));""")


def served_page(page):
    """The page as the page's service worker answers for it."""
    return page.driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch('./').then(r => r.text()).then(done, e => done('failed: ' + e));""")


def main():
    folder = tempfile.mkdtemp(prefix="web-update-")
    served = None
    try:
        second = second_version(folder)
        with open(os.path.join(site, "sw.js"), "rb") as one, open(os.path.join(second, "sw.js"), "rb") as two:
            check(one.read() != two.read(), "the second version's service worker is the first's, byte for byte")

        served = Site(site, max_age=YEAR)
        with Browser() as page:
            page.open(served.url)
            wait(lambda: page.kept_files(), "the first version's service worker keeps the site")
            first = kept_versions(page)
            check(len(first) == 1, f"the first version keeps {first}")
            check(MARK not in served_page(page), "the first version already has the second's page")

            served.directory = second
            page.open(served.url)  # a visit: the browser looks for a new service worker

            def updated():
                # Asked again now and then, as a browser does: a busy machine
                # may let one look come to nothing.
                nonlocal asked
                if time.monotonic() >= asked + 10:
                    asked = time.monotonic()
                    page.js("navigator.serviceWorker.getRegistration().then(r => r && r.update()).catch(() => {});")
                names = kept_versions(page)
                return names and len(names) == 1 and names != first
            asked = 0.0
            wait(updated, f"a new version is kept in place of {first}", seconds=180)
            text = served_page(page)
            check(MARK in text, f"the new service worker answers with an old page: {text[:200]!r}")

            page.open(served.url)
            check(page.js("return !!document.querySelector('meta[name=site-test]')"),
                  "the reloaded page is not the second version's")
            check(page.message() == PROMPT, f"the second version's page says {page.message()!r}")
            errors = page.errors()
            check(not errors, f"errors on the page: {errors}")
    finally:
        if served:
            served.stop()
        shutil.rmtree(folder, ignore_errors=True)


run(main)
