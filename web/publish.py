#!/usr/bin/python3
"""Makes the site from the staged files (build time).

- Every file but the page (index.html), the manifest, the service worker and
  the font's licence gets its content's hash in its name
  (game.wasm -> game.0123456789.wasm), so a server can let browsers keep it
  for good; the references to it in the other files are rewritten, leaves
  first, so a file's hash covers the names it refers to.
- The page loses its comments.
- The service worker gets the list of the files a visit needs and a version
  made of their contents.
- Every text file (and the module) gets its gzip (.gz, zopfli) and brotli
  (.br) forms beside it where they are smaller, for a server that sends them
  as they are.
- ASSETS (JSON) maps each staged name to its name in the site.

Usage: publish.py STAGE SITE ASSETS STAGED_FILE..."""
import brotli
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

stage, site, assets = sys.argv[1:4]
# The staged files by their paths under STAGE (the service worker's template
# sw.js.in among them).
staged = [os.path.relpath(each, stage).replace(os.sep, "/") for each in sys.argv[4:]]

UNHASHED = {"index.html", "manifest.webmanifest", "sw.js", "fonts/LICENSE.txt"}
# Files that refer to others, in the order their hashes are taken: a file
# comes after every file it names.
REFERRING = ["style.css", "game.js", "manifest.webmanifest", "index.html"]
# Files the service worker does not keep: a visit needs all others (the page
# is kept as './'). The browser fetches the icons itself: the tab's when it
# shows the page (the SVG one or the 32-pixel PNG, both kept: a page loaded
# with no network shows its icon too), the app's when it installs it.
KEPT_BESIDES = {"fonts/LICENSE.txt", "sw.js", "images/icon-192.png", "images/icon-512.png"}
COMPRESSED = (".html", ".css", ".js", ".wasm", ".svg", ".webmanifest", ".txt")


def hashed_name(path, content):
    digest = hashlib.sha256(content).hexdigest()[:10]
    stem, extension = os.path.splitext(path)
    return f"{stem}.{digest}{extension}"


def rewrite(text, names):
    """`text` with every quoted or url() reference to a staged name replaced
    by its name in the site."""
    for old, new in names.items():
        if old != new:
            text = re.sub(r"(?<=[\"'(])" + re.escape(old) + r"(?=[\"')])", new, text)
    return text


def main():
    contents = {path: open(os.path.join(stage, path), "rb").read() for path in staged if path != "sw.js.in"}
    names = {}
    for path in sorted(contents, key=lambda each: (each in REFERRING, REFERRING.index(each) if each in REFERRING else 0)):
        content = contents[path]
        if path in REFERRING:
            text = rewrite(content.decode("utf-8"), names)
            if path.endswith(".html"):
                text = re.sub(r"<!--.*?-->\n?", "", text, flags=re.S)  # its comments are the source's
            content = text.encode("utf-8")
            contents[path] = content
        names[path] = path if path in UNHASHED else hashed_name(path, content)

    kept = [names[path] for path in sorted(contents) if path not in KEPT_BESIDES and path != "index.html"]
    version = hashlib.sha256(b"".join(contents[path] for path in sorted(contents))).hexdigest()[:16]
    worker = open(os.path.join(stage, "sw.js.in"), encoding="utf-8").read()
    if "@VERSION@" not in worker or "@FILES@" not in worker:
        sys.exit("publish.py: the service worker's template has lost its @VERSION@ or @FILES@")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", " ".join(["./"] + kept))
    contents["sw.js"] = worker.encode("utf-8")
    names["sw.js"] = "sw.js"

    # A new site each time: no file of an older build stays behind.
    if os.path.isdir(site):
        shutil.rmtree(site)
    for path, content in contents.items():
        target = os.path.join(site, names[path])
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(content)
        if names[path].endswith(COMPRESSED):
            # Only where it is smaller: a server sends the compressed form
            # whenever it is there.
            subprocess.run(["zopfli", "--gzip", target], check=True)
            if os.path.getsize(target + ".gz") >= len(content):
                os.remove(target + ".gz")
            packed = brotli.compress(content, quality=11)
            if len(packed) < len(content):
                with open(target + ".br", "wb") as out:
                    out.write(packed)
    with open(assets, "w", encoding="utf-8") as out:
        json.dump(names, out, indent=1, sort_keys=True)


main()
