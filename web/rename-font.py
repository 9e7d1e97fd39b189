#!/usr/bin/python3
"""Gives a cut-down font a name of its own (build time).

The page's fonts are Liberation Sans cut down to the characters the game
draws: a modified version, which its licence (SIL OFL 1.1) lets nobody call
by its reserved name "Liberation". The family becomes FAMILY in every name
record that names the font; the copyright and version records stay, and the
licence goes beside the font (fonts/LICENSE.txt).

Usage: rename-font.py INPUT OUTPUT FAMILY"""
import sys

from fontTools.ttLib import TTFont

source, target, family = sys.argv[1:4]
font = TTFont(source)
names = font["name"]
style = names.getDebugName(2) or "Regular"
postscript = family.replace(" ", "") + "-" + style.replace(" ", "")
renamed = {1: family, 3: postscript, 4: f"{family} {style}",
           6: postscript, 16: family, 17: style}
for record in list(names.names):
    if record.nameID in renamed:
        names.removeNames(nameID=record.nameID)
for name_id, text in renamed.items():
    if name_id in (16, 17):
        continue  # the family and style above say it all
    names.setName(text, name_id, 3, 1, 0x409)
left = [record.toUnicode() for record in names.names if "Liberation" in record.toUnicode()
        and record.nameID not in (0, 7)]  # the copyright and trademark notices stay
if left:
    sys.exit(f"rename-font.py: the font still calls itself {left}")
font.flavor = "woff2"
font.save(target)
