#!/usr/bin/python3
"""Benchmarks the web page as ./run web serves it (Debian's nginx with the
project's configuration, scripts/serve-web.sh) against a static page with the
same first view (bench/web/static.html: the same HTML the game builds, with
the same style, fonts and pictures, but no script and no WebAssembly), in
headless Chromium.

- Bytes: what a first visit transfers, from the browser's own resource
  timing: the page's entries and those of its service worker (read over the
  DevTools protocol), every file once. Raw is the files' bytes (as a server
  that does not compress sends them), compressed is what nginx sent (its
  brotli files, as Chromium accepts them), headers apart. The static page's
  visit is the floor.
- The order of a first visit's requests.
- Time: from the start of the navigation until the message line is first
  painted (the Element Timing of the element marked "message"), with the
  browser's cache and the service worker bypassed, so every load fetches
  everything again; and the main thread's busy time by then (the DevTools
  protocol's TaskDuration of the page's renderer). The two pages load in
  pairs, PAIRS times, in turn first; the verdict goes by the median of the
  pairs' ratios and its 95 % interval (distribution-free, from the order
  statistics): met when the whole interval is at or under the limit, missed
  when it is all over, undecided otherwise.
The verdicts are printed; the exit status is 1 when one is missed.
Usage: bench/web.py [SITE_FOLDER] [PAIRS]   (defaults: build-web/site, 60)"""
import json
import math
import os
import re
import statistics
import subprocess
import sys
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What the benchmark needs beyond the build, installed as the project installs
# its packages; and the site, built as ./run web builds it, where it is asked
# for in its usual place.
subprocess.run([os.path.join(ROOT, "scripts", "install-packages.sh"), os.path.join(ROOT, "bench", "web-packages.txt")],
               check=True)
if len(sys.argv) < 2 and not os.path.isfile(os.path.join(ROOT, "build-web", "site", "sw.js")):
    subprocess.run([os.path.join(ROOT, "scripts", "setup.sh"), "web"], check=True)

import brotli  # noqa: E402
import websocket  # noqa: E402

site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site"))
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 60
del sys.argv[1:]  # the tests' browser module reads its engine from there: Chromium
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, Nginx, fail, wait  # noqa: E402
assets_file = os.path.join(os.path.dirname(site), "web", "assets.json")
if not os.path.isfile(os.path.join(site, "sw.js")) or not os.path.isfile(assets_file):
    fail(f"no web build in {site}: build it with 'cmake --preset web && cmake --build --preset web'")
RAW_BUDGET = 64 * 1024
COMPRESSED_BUDGET = 36 * 1024
TIME_RATIO = 1.15

# The message line's first paint, in milliseconds since the navigation began.
PAINTED = """
const done = arguments[arguments.length - 1];
new PerformanceObserver(list => {
  for (const entry of list.getEntries())
    if (entry.identifier === 'message') done(entry.renderTime || entry.loadTime);
}).observe({type: 'element', buffered: true});
"""
# Resource timing entries: [address, start, transfer size, encoded body, decoded body].
ENTRIES = """(types => JSON.stringify(types.flatMap(type => performance.getEntriesByType(type))
  .map(e => [e.name, e.startTime, e.transferSize, e.encodedBodySize, e.decodedBodySize])))"""


class Server(Nginx):
    """The site as ./run web serves it, with the static page put beside the
    game's, its references given the site's hashed names."""

    def __init__(self):
        names = json.load(open(assets_file, encoding="utf-8"))
        page = open(os.path.join(ROOT, "bench", "web", "static.html"), encoding="utf-8").read()
        for old, new in names.items():
            page = re.sub(r'(?<=")' + re.escape(old) + r'(?=")', new, page)
        # The site's policy refuses style in the page: each element's place
        # goes into the static page's own style sheet, as the game's script
        # sets it through the style sheet's object model.
        rules = []

        def lift(match):
            rules.append(f'[data-s="{len(rules)}"]{{{match.group(1)}}}')
            return f' data-s="{len(rules) - 1}"'
        page = re.sub(r' style="([^"]*)"', lift, page)
        page = page.replace('<link rel="stylesheet" href="' + names["style.css"] + '">',
                            '<link rel="stylesheet" href="' + names["style.css"] + '">'
                            '<link rel="stylesheet" href="static.css">')
        sheet = "\n".join(rules) + "\n"
        self.static = [os.path.join(site, name + suffix) for name in ("static.html", "static.css")
                       for suffix in ("", ".br")]
        for name, text in (("static.html", page), ("static.css", sheet)):
            open(os.path.join(site, name), "w", encoding="utf-8").write(text)
            open(os.path.join(site, name + ".br"), "wb").write(brotli.compress(text.encode("utf-8"), quality=11))
        super().__init__(site)

    def stop(self):
        super().stop()
        for path in self.static:
            os.remove(path)


def worker_entries(page, script):
    """Evaluates `script` (a promise of a JSON string) in the page's service
    worker, over the DevTools protocol."""
    address = page.driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
    targets = json.load(urllib.request.urlopen(f"http://{address}/json/list"))
    workers = [each for each in targets if each["type"] == "service_worker"]
    if not workers:
        fail("no service worker among the browser's targets")
    channel = websocket.create_connection(workers[0]["webSocketDebuggerUrl"], suppress_origin=True)
    try:
        channel.send(json.dumps({"id": 1, "method": "Runtime.evaluate",
                                 "params": {"expression": script, "awaitPromise": True, "returnByValue": True}}))
        while True:
            reply = json.loads(channel.recv())
            if reply.get("id") == 1:
                return json.loads(reply["result"]["result"]["value"])
    finally:
        channel.close()


def first_visit(url, game):
    """Every file of a first visit once, {path: (start, transfer, encoded,
    decoded)}, in a new browser profile; for the game's page, once its
    service worker has kept the site. The start is the page's request's, in
    milliseconds from the navigation's start (None: only the service worker
    asked for it)."""
    with Browser() as page:
        page.driver.get(url)
        page.driver.execute_async_script(PAINTED)
        entries = [each + [True] for each in json.loads(page.js(f"return {ENTRIES}(['navigation', 'resource'])"))]
        if game:
            worker = open(os.path.join(site, "sw.js"), encoding="utf-8").read()
            kept = len(re.search(r'"(\./ [^"]+)"', worker).group(1).split(" "))
            wait(lambda: page.kept_files() >= kept, "the service worker keeps the site")
            # What the worker fetched, and the worker's own script (fetched
            # again from there: the browser's cache answers).
            entries += [each + [False] for each in worker_entries(
                page, f"fetch('sw.js').then(r => r.arrayBuffer()).then(() => {ENTRIES}(['resource']))")]
    files = {}
    for name, start, transfer, encoded, decoded, by_page in entries:
        path = urllib.request.urlparse(name).path.lstrip("/") or "index.html"
        start = start if by_page else None
        before = files.get(path)
        if before is not None:
            start = before[0] if before[0] is not None else start
        # The fetch that brought the file, or the first one that had it.
        if before is None or (transfer > encoded and before[1] <= before[2]):
            files[path] = (start, transfer, encoded, decoded)
        else:
            files[path] = (start,) + before[1:]
    return files


def loads(page, url):
    """One load: (milliseconds to the message line painted, the main
    thread's busy milliseconds by then)."""
    page.driver.get("about:blank")
    page.driver.get(url)
    painted = page.driver.execute_async_script(PAINTED)
    metrics = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    busy = next(each["value"] for each in metrics if each["name"] == "TaskDuration") * 1000
    return painted, busy


def median_interval(values):
    """The median and its 95 % interval from the order statistics: the ranks
    k and n - k + 1 with at most 2.5 % of a binomial(n, 1/2) below k."""
    ordered = sorted(values)
    n = len(ordered)
    k = 0
    while sum(math.comb(n, i) for i in range(k + 1)) / 2 ** n <= 0.025:
        k += 1
    k = max(k, 1)
    return statistics.median(ordered), ordered[k - 1], ordered[n - k]


def timings(url):
    times = {"game": [], "static": []}
    with Browser() as page:
        driver = page.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.execute_cdp_cmd("Performance.enable", {})
        pages = (("game", url), ("static", url + "static.html"))
        for pair in range(pairs + 1):  # the first pair warms the server and the browser up
            for name, address in (pages if pair % 2 else pages[::-1]):
                measured = loads(page, address)
                if pair:
                    times[name].append(measured)
    return times


def kib(count):
    return f"{count / 1024:.1f} KiB"


def main():
    server = Server()
    try:
        game_files = first_visit(server.url, game=True)
        static_files = first_visit(server.url + "static.html", game=False)
        times = timings(server.url)
    finally:
        server.stop()

    def totals(files):
        raw = sum(each[3] for each in files.values())
        packed = sum(each[2] for each in files.values())
        headers = sum(max(0, each[1] - each[2]) for each in files.values())
        return raw, packed, headers

    raw, packed, headers = totals(game_files)
    static_raw, static_packed, static_headers = totals(static_files)
    print(f"First visit of the game's page as ./run web serves it ({len(game_files)} files, each once):\n")
    print("| file | raw | as sent |")
    print("|---|---|---|")
    for path, (_, _, encoded, decoded) in sorted(game_files.items(), key=lambda each: -each[1][3]):
        print(f"| {re.sub(r'[.][0-9a-f]{10}[.]', '.', path)} | {decoded} B | {encoded} B |")
    print(f"| all | {kib(raw)} | {kib(packed)} (headers {kib(headers)} more) |")
    print(f"| the static page, the floor ({len(static_files)} files) | {kib(static_raw)} | {kib(static_packed)}"
          f" (headers {kib(static_headers)} more) |")

    print("\nThe page's requests of a first visit, in the order they began (then its service worker's):\n")
    for path, (start, *_) in sorted(game_files.items(), key=lambda each: (each[1][0] is None, each[1][0] or 0)):
        when = "service worker" if start is None else f"{start:7.1f} ms"
        print(f"  {when:>14}  {re.sub(r'[.][0-9a-f]{10}[.]', '.', path)}")

    print(f"\nNavigation → message line painted, {pairs} pairs, no cache; median (min–max):\n")
    print("| page | painted | main thread busy |")
    print("|---|---|---|")
    for name, label in (("game", "the game"), ("static", "static, same content")):
        painted = [each[0] for each in times[name]]
        busy = [each[1] for each in times[name]]
        print(f"| {label} | {statistics.median(painted):.1f} ms ({min(painted):.1f}–{max(painted):.1f})"
              f" | {statistics.median(busy):.1f} ms ({min(busy):.1f}–{max(busy):.1f}) |")
    ratios = [game[0] / static[0] for game, static in zip(times["game"], times["static"])]
    busy_ratios = [game[1] / static[1] for game, static in zip(times["game"], times["static"])]
    ratio, low, high = median_interval(ratios)
    busy_ratio, busy_low, busy_high = median_interval(busy_ratios)
    print(f"| game / static, median of the pairs' ratios | {ratio:.3f} (95 % interval {low:.3f}–{high:.3f})"
          f" | {busy_ratio:.3f} ({busy_low:.3f}–{busy_high:.3f}) |")
    print()

    time_verdict = "met   " if high <= TIME_RATIO else "MISSED" if low > TIME_RATIO else "undecided"
    verdicts = [("met   " if raw <= RAW_BUDGET else "MISSED", f"first visit ≤ {kib(RAW_BUDGET)} raw ({kib(raw)})"),
                ("met   " if packed <= COMPRESSED_BUDGET else "MISSED",
                 f"first visit ≤ {kib(COMPRESSED_BUDGET)} compressed ({kib(packed)})"),
                (time_verdict, f"message painted ≤ {TIME_RATIO} × the static page's time "
                               f"(median ratio {ratio:.3f}, 95 % interval {low:.3f}–{high:.3f})")]
    for verdict, name in verdicts:
        print(f"{verdict} {name}")
    return all(verdict.strip() != "MISSED" for verdict, _ in verdicts)


sys.exit(0 if main() else 1)
