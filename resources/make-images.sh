#!/usr/bin/env bash
# Redraws the program's small pictures with ImageMagick. The results are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# Application icon: a red numeral "1" with a grey shadow, 16 colours.
one='13,3 20,3 20,24 24,24 24,28 9,28 9,24 13,24 13,10 9,12 9,8'
shadow=$(echo "$one" | awk '{for (i = 1; i <= NF; i++) { split($i, p, ","); printf "%d,%d ", p[1] + 2, p[2] + 2 }}')
convert -size 32x32 xc:none \
    -fill '#808080' -draw "polygon $shadow" \
    -fill '#ff0000' -draw "polygon $one" \
    +antialias -colors 16 -define png:color-type=3 PNG8:icon-32.png

# Button glyphs, 18 x 18: a green check mark, and a green figure walking out.
convert -size 18x18 xc:none -fill none -stroke '#008000' -strokewidth 3 \
    -draw 'line 3,9 7,13' -draw 'line 7,13 15,4' glyphs/ok.png
convert -size 18x18 xc:none -fill '#008000' -stroke '#008000' -strokewidth 2 \
    -draw 'circle 10,3 11,4' \
    -draw 'line 10,6 8,11' -draw 'line 8,11 11,16' -draw 'line 8,11 5,16' \
    -draw 'line 9,7 13,10' -draw 'line 9,7 5,9' glyphs/exit.png
