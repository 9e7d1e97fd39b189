#!/usr/bin/python3
"""The built site as files, without a browser:
- the regular font face holds a glyph for every character of every text the
  game may draw (every text of the translators' files, every text the
  sources mark for translation, every text of the page in every language,
  the numbers and the conversion error's text), and neither face holds any
  other character (fonts.py checks the bold face on the page);
- every file but the page, the manifest, the service worker and the font's
  licence carries its content's hash in its name, and every reference in the
  page, the style sheet, the script and the manifest names a file of the site;
- the .gz and .br files beside them hold exactly the file they sit beside;
- the service worker keeps every file a visit needs, each once.
Usage: site.py SITE_FOLDER"""
import brotli
import glob
import gzip
import hashlib
import html
import json
import os
import re
import sys

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import check, fail, run, skip_without_site  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
site = os.path.abspath(sys.argv[1])
skip_without_site(site)
texts_json = os.path.join(os.path.dirname(site), "web", "texts.json")

# Texts the game composes while it runs, as it writes them.
RUNTIME_TEXTS = ["0123456789", "'   ' is not a valid integer value."]


def texts():
    found = list(RUNTIME_TEXTS)
    for path in glob.glob(os.path.join(SOURCE, "resources", "translations", "*.ts")):
        content = open(path, encoding="utf-8").read()
        found += [html.unescape(each) for each in re.findall(r"<(?:source|translation)[^>]*>(.*?)</", content, re.S)]
    for path in glob.glob(os.path.join(SOURCE, "game", "*.[ch]*")) + glob.glob(os.path.join(SOURCE, "web", "*.cpp")):
        content = open(path, encoding="utf-8").read()
        found += re.findall(r'GAME_TEXT\("((?:[^"\\]|\\.)*)"\)', content)
    for language, entries in json.load(open(texts_json, encoding="utf-8")).items():
        found += list(entries.values())
    return found


def fonts_cover_the_texts():
    needed = set("".join(texts())) - {"\n"}
    check(len(needed) > 80 and "Б" in needed and "!" in needed, f"only {len(needed)} characters found in the texts")
    faces = {os.path.basename(each).split("-")[1].split(".")[0]: each
             for each in glob.glob(os.path.join(site, "fonts", "*.woff2"))}
    check(sorted(faces) == ["Bold", "Regular"], f"font faces in the site: {faces}")
    covered = {weight: {chr(point) for point in TTFont(path).getBestCmap()} for weight, path in faces.items()}
    # The regular face: every text. The bold one: the texts drawn bold, which
    # fonts.py finds on the page; here only that it holds nothing else.
    missing = sorted(needed - covered["Regular"])
    check(not missing, f"the regular face has no glyph for {''.join(missing)!r}")
    for weight, characters in covered.items():
        extra = sorted(characters - needed)
        check(not extra, f"the {weight} face holds characters no text uses: {''.join(extra)!r}")
    # A cut-down font is a modified one: its licence reserves the name
    # "Liberation" for the original, so the faces carry a name of their own
    # (the copyright and trademark notices name the original).
    for weight, path in faces.items():
        names = {record.nameID: record.toUnicode() for record in TTFont(path)["name"].names}
        check(names.get(1) == "Game Sans" and names.get(2) == weight,
              f"the {weight} face is named {names.get(1)!r} {names.get(2)!r}")
        reserved = {number: text for number, text in names.items() if "Liberation" in text and number not in (0, 7)}
        check(not reserved, f"the {weight} face still calls itself by the reserved name: {reserved}")
        check(not os.path.basename(path).startswith("Liberation"), f"the {weight} face's file is {path}")


UNHASHED = {"index.html", "manifest.webmanifest", "sw.js", "fonts/LICENSE.txt"}


def site_files():
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            if not name.endswith((".gz", ".br")):
                files.append(os.path.relpath(os.path.join(folder, name), site))
    return files


def names_and_references():
    files = set(site_files())
    for path in files - UNHASHED:
        match = re.fullmatch(r".*\.([0-9a-f]{10})\.[a-z0-9]+", path)
        check(match is not None, f"{path}: no hash in its name")
        digest = hashlib.sha256(open(os.path.join(site, path), "rb").read()).hexdigest()
        check(digest.startswith(match.group(1)), f"{path}: the hash in its name is not its content's")
    check(UNHASHED <= files, f"missing from the site: {UNHASHED - files}")
    referring = [p for p in files if p.endswith((".html", ".css", ".js", ".webmanifest")) and p != "sw.js"]
    for path in referring:
        content = open(os.path.join(site, path), encoding="utf-8").read()
        references = re.findall(r"""(?<=["'(])((?:images|fonts)/[^"')]+|game\.[^"')]+|style\.[^"')]+)(?=["')])""",
                                content)
        for reference in references:
            check(reference in files, f"{path} refers to {reference}, which the site does not have")
    page = open(os.path.join(site, "index.html"), encoding="utf-8").read()
    module = [p for p in files if p.endswith(".wasm")]
    check(len(module) == 1, f"modules: {module}")
    # The module is the first thing the page asks for.
    first = re.search(r'<link rel="preload" href="([^"]+)" as="fetch" crossorigin>', page)
    check(first and first.group(1) == module[0] and page.index(first.group(0)) < page.index("<link rel=\"stylesheet\""),
          "the page does not preload the module before its other files")


def compressed_forms():
    for path in site_files():
        original = open(os.path.join(site, path), "rb").read()
        for suffix, unpack in ((".gz", gzip.decompress), (".br", brotli.decompress)):
            packed = os.path.join(site, path + suffix)
            if path.endswith((".html", ".css", ".js", ".wasm", ".txt", ".webmanifest")):
                check(os.path.isfile(packed), f"{path} has no {suffix} form")
            if os.path.isfile(packed):
                content = open(packed, "rb").read()
                check(unpack(content) == original, f"{path}{suffix} is not {path}")
                check(len(content) < len(original), f"{path}{suffix} is not smaller than {path}")


def service_worker_keeps():
    worker = open(os.path.join(site, "sw.js"), encoding="utf-8").read()
    listed = re.search(r'"(\./ [^"]+)"\.split\(" "\)', worker)
    check(listed, "the service worker's list of files")
    kept = listed.group(1).split(" ")
    check(len(kept) == len(set(kept)), f"a file kept twice: {kept}")
    # All but the page (kept as './'), the worker itself, the font's licence
    # and the app's PNG icons, which the browser fetches itself when it
    # installs the app (the tab's 32-pixel one is kept).
    wanted = {"./"} | {each for each in site_files() if not re.fullmatch(
        r"index\.html|sw\.js|fonts/LICENSE\.txt|images/icon-(192|512)\.[0-9a-f]{10}\.png", each)}
    check(set(kept) == wanted, f"kept {sorted(set(kept) ^ wanted)} differ from the site's files")


def main():
    if not os.path.isfile(texts_json):
        fail(f"no {texts_json} beside the site")
    fonts_cover_the_texts()
    names_and_references()
    compressed_forms()
    service_worker_keeps()


run(main)
