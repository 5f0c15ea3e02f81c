#!/usr/bin/env bash
# Draws the standard pictures of data/Buttons with ImageMagick. Run by hand
# when a picture changes; the pictures are committed.
set -euo pipefail
cd "$(dirname "$0")/../data/Buttons"
# The mark shown beside a right answer, and beside a wrong one.
convert -size 20x20 xc:none -stroke '#1a9a1a' -strokewidth 3 -fill none \
  -draw "polyline 3,10 8,16 17,4" tick.gif
convert -size 20x20 xc:none -stroke '#d01818' -strokewidth 3 \
  -draw "line 4,4 16,16" -draw "line 16,4 4,16" cross.gif
# The tile behind the bundled example question.
cd ../Examples
convert -size 80x80 gradient:'#dfe9f5'-'#ffffff' -fill none -stroke '#c5d5ea' -strokewidth 2 \
  -draw "circle 40,40 40,22" welcome-tile.gif
