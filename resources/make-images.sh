#!/usr/bin/env bash
# Redraws the program's small pictures with ImageMagick. The results are
# committed; run this only to change them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# No time stamps in the files, so that redrawing the same pictures changes nothing.
png_fixed=(-strip -define png:exclude-chunks=date,time)

# Application icon: a red numeral "1" with a grey shadow, 16 colours.
one='13,3 20,3 20,24 24,24 24,28 9,28 9,24 13,24 13,10 9,12 9,8'
shadow=$(echo "$one" | awk '{for (i = 1; i <= NF; i++) { split($i, p, ","); printf "%d,%d ", p[1] + 2, p[2] + 2 }}')
convert -size 32x32 xc:none \
    -fill '#808080' -draw "polygon $shadow" \
    -fill '#ff0000' -draw "polygon $one" \
    +antialias -colors 16 -define png:color-type=3 "${png_fixed[@]}" PNG8:icon-32.png
./make-ico.py icon-32.png icon.ico

# Button glyphs, 18 x 18: a green check mark, and a green figure walking out.
convert -size 18x18 xc:none -fill none -stroke '#008000' -strokewidth 3 \
    -draw 'line 3,9 7,13' -draw 'line 7,13 15,4' "${png_fixed[@]}" glyphs/ok.png
convert -size 18x18 xc:none -fill '#008000' -stroke '#008000' -strokewidth 2 \
    -draw 'circle 10,3 11,4' \
    -draw 'line 10,6 8,11' -draw 'line 8,11 11,16' -draw 'line 8,11 5,16' \
    -draw 'line 9,7 13,10' -draw 'line 9,7 5,9' "${png_fixed[@]}" glyphs/exit.png
# The same two drawings as vectors, for screens of more pixels than 96 DPI has
# (the web page); keep them in step with the lines above.
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18"><path d="M3 9 7 13 15 4" fill="none" stroke="#008000" stroke-width="3"/></svg>' >glyphs/ok.svg
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18"><g stroke="#008000" stroke-width="2" stroke-linecap="round"><circle cx="10" cy="3" r="1.4" fill="#008000"/><path d="M10 6 8 11 11 16M8 11 5 16M9 7 13 10M9 7 5 9" fill="none"/></g></svg>' >glyphs/exit.svg

# The author's portrait: a drawn head-and-shoulders figure on a pale ground,
# 100 x 129, baseline JFIF, three 8-bit components.
convert -size 100x129 xc:'#eef1f6' \
    -fill '#2f4a78' -draw 'ellipse 50,129 46,34 180,360' \
    -fill '#f0f0f0' -draw 'polygon 40,97 60,97 50,114' \
    -fill '#e8c4a0' -draw 'rectangle 43,78 57,99' \
    -fill '#e8c4a0' -draw 'ellipse 50,56 22,28 0,360' \
    -fill '#6b4a2b' -draw 'ellipse 50,38 23,14 180,360' -draw 'rectangle 27,36 31,54' -draw 'rectangle 69,36 73,54' \
    -fill '#3a2a1a' -draw 'ellipse 41,55 3,2 0,360' -draw 'ellipse 59,55 3,2 0,360' \
    -fill none -stroke '#a0604a' -strokewidth 2 -draw 'arc 42,64 58,74 20,160' \
    -stroke '#c49a7a' -strokewidth 1 -draw 'line 50,56 48,64' \
    -strip -interlace none -sampling-factor 2x2 -quality 80 -type TrueColor portrait.jpg
