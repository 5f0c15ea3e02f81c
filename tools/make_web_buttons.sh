#!/usr/bin/env bash
# Draws the standard pictures a web test copies into its Buttons folder (the
# control bar, the slider, the start button, the owl and the blank picture)
# with ImageMagick. Run by hand when a picture changes; the pictures are
# committed. tick.gif and cross.gif come from make_pictures.sh.
set -euo pipefail
cd "$(dirname "$0")/../data/Buttons"

bar='#e9edf2' line='#7d8a99' over='#dbe8fb' overline='#2a6fd6' down='#b9d0f3' grey='#c8ccd1'

# The pictures carry symbols, not words, so a test reads the same in every
# language.
# icon_button FILE WIDTH HEIGHT FILL STROKE SYMBOL [SYMBOLCOLOUR]
# SYMBOL: help (a question mark), finish (a flag), mark (a tick), cheat (an
# eye), start (a play triangle).
icon_button() {
  local out=$1 w=$2 h=$3 fill=$4 stroke=$5 symbol=$6 colour=${7:-'#22303f'}
  local cx=$((w / 2)) draw=()
  case $symbol in
    help) draw=(-fill none -stroke "$colour" -strokewidth 2
                -draw "arc $((cx - 5)),5 $((cx + 5)),15 180,90" -draw "line $cx,15 $cx,17"
                -fill "$colour" -stroke none -draw "circle $cx,21 $cx,22") ;;
    finish) draw=(-stroke "$colour" -strokewidth 2 -draw "line $((cx - 7)),5 $((cx - 7)),21"
                  -stroke none -fill "$colour" -draw "polygon $((cx - 6)),5 $((cx + 8)),9 $((cx - 6)),13") ;;
    mark) draw=(-fill none -stroke "$colour" -strokewidth 3 -draw "polyline $((cx - 7)),13 $((cx - 2)),19 $((cx + 8)),7") ;;
    cheat) draw=(-fill none -stroke "$colour" -strokewidth 2 -draw "ellipse $cx,13 10,6 0,360"
                 -fill "$colour" -stroke none -draw "circle $cx,13 $cx,10") ;;
    start) draw=(-fill "$colour" -stroke none -draw "polygon $((cx - 5)),6 $((cx + 7)),13 $((cx - 5)),20") ;;
  esac
  convert -size "${w}x${h}" xc:"$bar" -fill "$fill" -stroke "$stroke" -strokewidth 1 \
    -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" "${draw[@]}" "$out"
}
# arrow FILE FILL STROKE DIRECTION(left|right)
arrow() {
  local out=$1 fill=$2 stroke=$3 dir=$4 points="17,6 8,13 17,20"
  [ "$dir" = right ] && points="9,6 18,13 9,20"
  convert -size 26x26 xc:"$bar" -fill "$fill" -stroke "$stroke" -draw "roundrectangle 0,0 25,25 5,5" \
    -fill '#22303f' -stroke none -draw "polygon $points" "$out"
}

# Help: 51 x 26; the arrows, the knob: 26 x 26; Finish, Mark, Cheat: 52 x 26
# with a fourth, greyed picture that covers the button while it cannot be used.
for n in 0 1 2; do
  case $n in 0) f=$bar s=$line ;; 1) f=$over s=$overline ;; 2) f=$down s=$overline ;; esac
  icon_button "Help$n.gif" 51 26 "$f" "$s" help
  arrow "Arrow1$n.gif" "$f" "$s" left
  arrow "Arrow2$n.gif" "$f" "$s" right
  icon_button "Finish$n.gif" 52 26 "$f" "$s" finish
  icon_button "Mark$n.gif" 52 26 "$f" "$s" mark
  icon_button "Cheat$n.gif" 52 26 "$f" "$s" cheat
  icon_button "StartTest$n.gif" 110 26 "$f" "$s" start
done
icon_button Finish3.gif 52 26 "$grey" "$grey" finish '#8a9099'
icon_button Mark3.gif 52 26 "$grey" "$grey" mark '#8a9099'
icon_button Cheat3.gif 52 26 "$grey" "$grey" cheat '#8a9099'

# The slider's knob and the line it runs on (stretched to the line's width).
convert -size 26x26 xc:"$bar" -fill '#ffffff' -stroke "$overline" -strokewidth 2 \
  -draw "roundrectangle 4,2 21,23 4,4" Slider.gif
convert -size 16x26 xc:"$bar" -stroke "$line" -strokewidth 2 -draw "line 0,13 15,13" slideline.gif

# One transparent pixel, stretched over a page to cover it.
convert -size 1x1 xc:none blank.gif

# The owl on the start page, 80 x 72.
convert -size 80x72 xc:none \
  -fill '#8b6b3e' -stroke '#5a4326' -strokewidth 2 -draw "ellipse 40,40 26,29 0,360" \
  -fill '#e8d9b8' -stroke none -draw "ellipse 40,48 15,18 0,360" \
  -fill white -stroke '#5a4326' -strokewidth 1 -draw "circle 30,28 30,19" -draw "circle 50,28 50,19" \
  -fill black -stroke none -draw "circle 30,28 30,24" -draw "circle 50,28 50,24" \
  -fill '#e0a030' -draw "polygon 37,34 43,34 40,41" \
  -fill '#8b6b3e' -draw "polygon 16,14 24,4 28,16" -draw "polygon 64,14 56,4 52,16" owl.gif
