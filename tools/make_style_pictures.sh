#!/usr/bin/env bash
# Draws the preview picture of each graphic style in data/TesselTemplates
# with ImageMagick: the style's question page in small, 270 by 100 pixels,
# as the builder's details page shows it. No words are drawn, so one
# picture serves every language. Run by hand when a style changes; the
# pictures are committed.
set -euo pipefail
cd "$(dirname "$0")/../data/TesselTemplates"

# style_preview FOLDER PAGE BANNER BANNER_LINE INK BUTTON_FILL BUTTON_LINE CHOSEN_FILL
style_preview() {
  local out=$1/Style.gif page=$2 banner=$3 banner_line=$4 ink=$5 fill=$6 line=$7 chosen=$8
  local rows=()
  for k in 0 1 2; do
    local top=$((40 + k * 20)) button_fill=$fill
    [ "$k" = 1 ] && button_fill=$chosen
    rows+=(-fill "$button_fill" -stroke "$line" -strokewidth 1.5 -draw "circle 22,$((top + 7)) 22,$((top + 1))"
           -fill "$ink" -stroke none -draw "rectangle 38,$((top + 5)) $((150 + k * 30)),$((top + 9))")
  done
  convert -size 270x100 xc:"$page" \
    -fill "$banner" -stroke "$banner_line" -strokewidth 2 -draw "rectangle 6,6 263,30" \
    -fill "$ink" -stroke none -draw "rectangle 14,14 170,21" \
    "${rows[@]}" \
    -fill none -stroke "$line" -strokewidth 1 -draw "rectangle 0,0 269,99" \
    "$out"
}

# The colours of the templates of "Default" (tools/make_tessel_templates.py).
style_preview Default '#e6eff5' '#fff3dd' '#b35400' '#103060' '#f4f6f9' '#7d8a99' '#2e9b3a'
