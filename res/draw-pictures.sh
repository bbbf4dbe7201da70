#!/usr/bin/env bash
# Draws the program's pictures with librsvg and ImageMagick: icon 128 (16 to
# 256 pixels, from sonavel.svg) and splash picture 131 (350 x 324). The PNGs
# beside this script are its output and are committed; run it again after
# changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The icon is drawn once, as sonavel.svg, and rendered at every size the
# desktop and the software centres ask for, so each shows the same microphone
# with its red recording light.
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" sonavel.svg -o "$work/icon-$size.png"
  convert "$work/icon-$size.png" -strip -depth 8 "icon128-${size}.png"
done

# The splash: the same microphone large on the left, a sound wave running out
# of it, the program's name and what it does.
wave=""
for i in $(seq 0 23); do
  x=$((160 + i * 7))
  h=$(awk -v i="$i" 'BEGIN { printf "%d", 6 + 30 * (0.55 + 0.45 * sin(i * 0.9)) * (1 - i / 30) }')
  wave="$wave rectangle $x,$((212 - h)) $((x + 4)),$((212 + h))"
done
convert -size 350x324 gradient:'#2b5d9c'-'#10233f' \
  -fill '#ffffff18' -draw 'circle 90,170 90,40' \
  -stroke white -strokewidth 10 -fill none -draw 'arc 40,110 140,230 0,180' \
  -stroke none -fill white -draw 'roundrectangle 62,70 118,190 28,28' \
  -fill '#c9d6e8' -draw 'rectangle 70,100 110,105' -draw 'rectangle 70,118 110,123' -draw 'rectangle 70,136 110,141' \
  -fill white -draw 'rectangle 84,230 96,258' -draw 'roundrectangle 56,254 124,266 6,6' \
  -fill '#7fb2f0' -draw "$wave" \
  -fill '#e0302a' -draw 'circle 166,138 166,145' \
  -fill '#f2b8b5' -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 11 -annotate +179+142 'REC' \
  -fill white -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 34 -annotate +156+70 'Sonavel' \
  -fill '#dbe6f5' -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 15 -annotate +158+104 'Sound Recorder' \
  -fill '#9fb8d8' -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 11 -annotate +158+300 'Version 1.0' \
  -strip -depth 8 -type TrueColor "splash131.png"
