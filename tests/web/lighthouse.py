#!/usr/bin/python3
"""Lighthouse 12.2.3 (from npm, tests/web/package.json) against the site as
./run web serves it (nginx), as a phone and as a desktop: accessibility, best
practices and SEO score 100, and neither "text compression" nor "cache
policy" fails. The performance scores are printed, not judged (a shared
machine's timings; bench/web.py measures the speed).
Usage: lighthouse.py SITE_FOLDER [chromium [RUNS]]   (RUNS of each, default 1)"""
import json
import os
import subprocess
import sys
import tempfile

from browser import Nginx, check, fail, run, site_from_arguments

site = site_from_arguments()
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
HERE = os.path.dirname(os.path.abspath(__file__))
LIGHTHOUSE = os.path.join(HERE, "node_modules", "lighthouse", "cli", "index.js")
JUDGED = ("accessibility", "best-practices", "seo")
SERVING = ("uses-text-compression", "uses-long-cache-ttl")


def lighthouse(url, preset, report):
    command = ["node", LIGHTHOUSE, url, "--output=json", f"--output-path={report}", "--quiet",
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run "
               "--disable-background-networking --disable-component-update --disable-sync",
               "--only-categories=performance," + ",".join(JUDGED), "--max-wait-for-load=90000"]
    if preset == "desktop":
        command.append("--preset=desktop")
    finished = subprocess.run(command, env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"},
                              capture_output=True, text=True, timeout=600)
    if finished.returncode != 0 or not os.path.isfile(report):
        fail(f"Lighthouse ({preset}) ended with {finished.returncode}: {finished.stderr[-800:]}")
    return json.load(open(report, encoding="utf-8"))


def main():
    if not os.path.isfile(LIGHTHOUSE):
        fail(f"no Lighthouse in {LIGHTHOUSE}: scripts/setup.sh test installs it")
    served = Nginx(site)
    scores = {"mobile": [], "desktop": []}
    try:
        with tempfile.TemporaryDirectory(prefix="lighthouse-") as folder:
            for number in range(runs):
                for preset in scores:
                    result = lighthouse(served.url, preset, os.path.join(folder, f"{preset}-{number}.json"))
                    if result.get("runtimeError"):
                        fail(f"{preset}: {result['runtimeError']}")
                    categories = result["categories"]
                    for name in JUDGED:
                        failing = [ref["id"] for ref in categories[name]["auditRefs"]
                                   if result["audits"][ref["id"]].get("score") not in (None, 1)
                                   and ref.get("weight", 0) > 0]
                        check(categories[name]["score"] == 1,
                              f"{preset}: {name} scores {categories[name]['score']}: {failing}")
                    for audit in SERVING:
                        found = result["audits"][audit]
                        check(found.get("score") in (None, 1) or found.get("scoreDisplayMode") == "notApplicable",
                              f"{preset}: {found['title']} fails: {found.get('displayValue', '')}")
                    scores[preset].append(round(categories["performance"]["score"] * 100))
    finally:
        served.stop()
    for preset, each in scores.items():
        print(f"performance score, {preset}: {', '.join(map(str, each))}")


run(main)
