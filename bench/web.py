#!/usr/bin/python3
"""Benchmarks the web page against a static page with the same content (the
same first view as plain HTML, with the same style, fonts and pictures, but
no script and no WebAssembly: bench/web/static.html) in headless Chromium.

- Bytes: what a first visit transfers, counted by the server as it sends each
  response body (the page, everything it loads, and what the service worker
  keeps), in a new browser profile; and the same files gzipped (gzip -9), as
  a compressing server would send them.
- Time: from the start of the navigation until the message line is first
  painted (the Element Timing of the element marked "message"), with the
  browser's cache and the service worker bypassed, so every load fetches
  everything again; the two pages alternate, LOADS times each, and the
  verdict compares the medians.
Usage: bench/web.py [SITE_FOLDER] [LOADS]   (defaults: build-web/site, 30)"""
import gzip
import os
import shutil
import statistics
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, Site, fail, wait  # noqa: E402

site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site"))
loads = int(sys.argv[2]) if len(sys.argv) > 2 else 30
if not os.path.isfile(os.path.join(site, "sw.js")):
    fail(f"no web build in {site}: build it with 'cmake --preset web && cmake --build --preset web'")
BUDGET = 200 * 1024
TIME_RATIO = 1.3

# The message line's first paint, in milliseconds since the navigation began.
PAINTED = """
const done = arguments[arguments.length - 1];
new PerformanceObserver(list => {
  for (const entry of list.getEntries())
    if (entry.identifier === 'message') done(entry.renderTime || entry.loadTime);
}).observe({type: 'element', buffered: true});
"""


def first_visit(url, keeps):
    """The bytes a new visitor's browser fetches: the paths and body sizes the
    server sent until the message line is painted and, for the game's page,
    its service worker has kept the whole site (`keeps` files)."""
    served = Site(site)
    try:
        with Browser() as page:
            page.open(served.url + url)
            page.driver.execute_async_script(PAINTED)
            if keeps:
                wait(lambda: page.kept_files() >= keeps, "the service worker keeps the site")
        return list(served.sent)
    finally:
        served.stop()


def file_of(path):
    path = path.split("?")[0].lstrip("/")
    return os.path.join(site, path or "index.html")


def gzipped(paths):
    return sum(len(gzip.compress(open(file_of(path), "rb").read(), 9)) for path, _ in paths)


def timings(page, base):
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    page.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    times = {"game": [], "static": []}
    for run in range(loads + 1):  # the first round warms the server and the browser up
        for name, url in (("game", base), ("static", base + "static.html")):
            page.driver.get("about:blank")
            page.driver.get(url)
            painted = page.driver.execute_async_script(PAINTED)
            if run:
                times[name].append(painted)
    return times


def main():
    shutil.copy(os.path.join(ROOT, "bench", "web", "static.html"), os.path.join(site, "static.html"))
    try:
        sent = first_visit("", keeps=14)
        static_sent = first_visit("static.html", keeps=0)
        packed, static_packed = gzipped(sent), gzipped(static_sent)
        served = Site(site)
        try:
            with Browser() as page:
                times = timings(page, served.url)
        finally:
            served.stop()
    finally:
        os.remove(os.path.join(site, "static.html"))

    size = sum(body for _, body in sent)
    print(f"First visit of the game's page ({len(sent)} responses):\n")
    print("| file | as served |")
    print("|---|---|")
    for path, body in sorted(sent, key=lambda each: -each[1]):
        print(f"| {path} | {body / 1024:.1f} KiB |")
    print(f"| all, as served | {size / 1024:.1f} KiB |")
    print(f"| all, gzipped | {packed / 1024:.1f} KiB |")
    static_size = sum(body for _, body in static_sent)
    print(f"| the static page, as served (gzipped) | {static_size / 1024:.1f} KiB"
          f" ({static_packed / 1024:.1f} KiB) |")

    game, static = times["game"], times["static"]
    ratio = statistics.median(game) / statistics.median(static)
    print(f"\nNavigation → message line painted, {loads} loads each, alternating, no cache;"
          " median (min–max):\n")
    print("| page | time |")
    print("|---|---|")
    for name, values in (("the game", game), ("static, same content", static)):
        print(f"| {name} | {statistics.median(values):.1f} ms ({min(values):.1f}–{max(values):.1f}) |")
    print(f"| game / static, ratio of medians | {ratio:.3f} |")
    print()
    verdicts = [(f"first visit ≤ {BUDGET // 1024} KiB as served ({size / 1024:.1f} KiB)", size <= BUDGET),
                (f"message painted ≤ {TIME_RATIO} × the static page's time ({ratio:.3f})", ratio <= TIME_RATIO)]
    for name, ok in verdicts:
        print(f"{'met   ' if ok else 'MISSED'} {name}")
    return all(ok for _, ok in verdicts)


sys.exit(0 if main() else 1)
