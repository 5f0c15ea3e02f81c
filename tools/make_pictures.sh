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

# Answer buttons. A select button is round: normal (s1), pointed at (s2) and
# chosen (s3, ticked). A true/false button is one picture split at half its
# width, the tick half answering true and the cross half false: tf1 as it
# rests, tf2 and tf3 with the pointer over the true and the false half, tf4
# and tf5 with that half chosen, tf6 and tf7 chosen on one half while the
# pointer is over the other.
#
# round_button FILE FILL STROKE STROKEWIDTH [TICK]
round_button() {
  local out=$1 fill=$2 stroke=$3 width=$4 tick=${5:-}
  local marks=()
  [ -n "$tick" ] && marks=(-stroke "$tick" -strokewidth 3 -fill none -draw "line 9,16 14,22" -draw "line 14,22 23,10")
  convert -size 32x32 xc:none -fill "$fill" -stroke "$stroke" -strokewidth "$width" \
    -draw "circle 16,16 16,3" "${marks[@]}" "$out"
}
# pair_button FILE SHAPE TRUEFILL TRUESTROKE TICKCOLOUR FALSEFILL FALSESTROKE CROSSCOLOUR
# SHAPE: "round" (rounded halves) or "square".
pair_button() {
  local out=$1 shape=$2
  local left="roundrectangle 1,1 46,30 8,8" right="roundrectangle 49,1 94,30 8,8"
  if [ "$shape" = square ]; then
    left="rectangle 1,1 46,30"
    right="rectangle 49,1 94,30"
  fi
  convert -size 96x32 xc:none -strokewidth 2 \
    -fill "$3" -stroke "$4" -draw "$left" \
    -fill "$6" -stroke "$7" -draw "$right" \
    -fill none -strokewidth 3 -draw "stroke-linecap round" \
    -stroke "$5" -draw "line 14,16 21,23" -draw "line 21,23 33,9" \
    -stroke "$8" -draw "line 64,9 79,23" -draw "line 79,9 64,23" "$out"
}
# select_square FILE FILL STROKE STROKEWIDTH [TICK]
select_square() {
  local out=$1 fill=$2 stroke=$3 width=$4 tick=${5:-}
  local marks=()
  [ -n "$tick" ] && marks=(-stroke "$tick" -strokewidth 3 -fill none -draw "line 8,15 13,21" -draw "line 13,21 21,8")
  convert -size 28x28 xc:none -fill "$fill" -stroke "$stroke" -strokewidth "$width" \
    -draw "rectangle 2,2 25,25" "${marks[@]}" "$out"
}

# The standard images, straight in the Buttons folder.
rest_fill='#f4f6f9' rest_line='#7d8a99' hover_fill='#e3efff' hover_line='#2a6fd6'
true_fill='#2e9b3a' true_line='#1e6b27' false_fill='#c9302c' false_line='#8e1f1c'
tick_idle='#5f8f66' cross_idle='#a05a58'
round_button s1.gif "$rest_fill" "$rest_line" 2
round_button s2.gif "$hover_fill" "$hover_line" 3
round_button s3.gif "$true_fill" "$true_line" 2 white
pair_button tf1.gif round "$rest_fill" "$rest_line" "$tick_idle" "$rest_fill" "$rest_line" "$cross_idle"
pair_button tf2.gif round "$hover_fill" "$hover_line" "$tick_idle" "$rest_fill" "$rest_line" "$cross_idle"
pair_button tf3.gif round "$rest_fill" "$rest_line" "$tick_idle" "$hover_fill" "$hover_line" "$cross_idle"
pair_button tf4.gif round "$true_fill" "$true_line" white "$rest_fill" "$rest_line" "$cross_idle"
pair_button tf5.gif round "$rest_fill" "$rest_line" "$tick_idle" "$false_fill" "$false_line" white
pair_button tf6.gif round "$true_fill" "$true_line" white "$hover_fill" "$hover_line" "$cross_idle"
pair_button tf7.gif round "$hover_fill" "$hover_line" "$tick_idle" "$false_fill" "$false_line" white

# One style folder: square check boxes and square halves in blue and amber.
mkdir -p Square
(
  cd Square
  rest_fill='#ffffff' rest_line='#4a5568' hover_fill='#fff4d6' hover_line='#d98e04'
  true_fill='#2b5fb8' true_line='#1b3f7a' false_fill='#d98e04' false_line='#9a6403'
  select_square s1.gif "$rest_fill" "$rest_line" 2
  select_square s2.gif "$hover_fill" "$hover_line" 3
  select_square s3.gif "$true_fill" "$true_line" 2 white
  pair_button tf1.gif square "$rest_fill" "$rest_line" "$true_fill" "$rest_fill" "$rest_line" "$false_fill"
  pair_button tf2.gif square "$hover_fill" "$hover_line" "$true_fill" "$rest_fill" "$rest_line" "$false_fill"
  pair_button tf3.gif square "$rest_fill" "$rest_line" "$true_fill" "$hover_fill" "$hover_line" "$false_fill"
  pair_button tf4.gif square "$true_fill" "$true_line" white "$rest_fill" "$rest_line" "$false_fill"
  pair_button tf5.gif square "$rest_fill" "$rest_line" "$true_fill" "$false_fill" "$false_line" white
  pair_button tf6.gif square "$true_fill" "$true_line" white "$hover_fill" "$hover_line" "$false_fill"
  pair_button tf7.gif square "$hover_fill" "$hover_line" "$true_fill" "$false_fill" "$false_line" white
)
# The tile behind the bundled example question.
cd ../Examples
convert -size 80x80 gradient:'#dfe9f5'-'#ffffff' -fill none -stroke '#c5d5ea' -strokewidth 2 \
  -draw "circle 40,40 40,22" welcome-tile.gif
