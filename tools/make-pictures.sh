#!/usr/bin/env bash
# Draws the show's pictures into data/: the logo g_4.dat, the four credit
# pictures g_0.dat ... g_3.dat and the cube texture line_logo_texture.jpg.
# Needs ImageMagick and the DejaVu fonts (scripts/install-deps --assets).
#
# The point clouds map one image pixel to 1/width by 1/height of the window
# in model units, so a 1024x720 window squeezes a picture sideways by
# 1024/720. Lettering is therefore drawn at its natural shape and then
# widened by that factor before saving.
set -euo pipefail

out=${1:-"$(dirname "$0")/../data"}
fonts=/usr/share/fonts/truetype/dejavu
bold=$fonts/DejaVuSans-Bold.ttf
mono=$fonts/DejaVuSansMono-Bold.ttf
convert=${CONVERT:-convert}
widen=142.22%x100%      # 1024/720
work=$(mktemp -d)
# KEEP_WORK=1 leaves the intermediate drawings in $work for a look.
if [[ -z ${KEEP_WORK:-} ]]; then trap 'rm -rf "$work"' EXIT; else echo "make-pictures: work in $work"; fi

for f in "$bold" "$mono"; do
  [[ -r $f ]] || { echo "make-pictures: font $f not found (fonts-dejavu-core)" >&2; exit 1; }
done
mkdir -p "$out"

# Baseline, three components (white-on-black art would otherwise be saved as
# greyscale), no chroma subsampling and high quality so ringing around the
# strokes stays far below the brightness the point clouds keep.
save_jpeg() { # source.png target
  "$convert" "$1" -strip -type TrueColor -colorspace sRGB -interlace none \
    -sampling-factor 1x1 -quality 95 "jpeg:$2"
}

# A point cloud keeps every pixel whose R+G+B reaches 50. Ringing must never
# lift a pixel that was black in the drawing, one pixel away from any stroke,
# that high: find the brightest such pixel of the saved file (sum, 0...765).
check_ringing() { # source.png saved.jpeg
  local peak
  peak=$("$convert" "jpeg:$2" -separate -evaluate-sequence add \
    \( "$1" -separate -evaluate-sequence add -threshold 0 \
       -morphology Dilate Square:1 -negate \) \
    -compose multiply -composite -format '%[fx:round(maxima*65535/257)]' info:)
  if ((peak >= 50)); then
    echo "make-pictures: $2: background pixel reaches R+G+B=$peak after compression" >&2
    exit 1
  fi
}

# Crushes everything dimmer than a few percent to pure black, so the
# background is truly black and only the strokes carry light.
crush='-black-threshold 4%'

# ---- logo: "VELMORANTE" between two ruled lines with a diamond ----------
"$convert" -background black -fill white -font "$bold" -pointsize 56 \
  -kerning 6 label:VELMORANTE -trim +repage "$work/title.png"
tw=$("$convert" "$work/title.png" -format %w info:)
th=$("$convert" "$work/title.png" -format %h info:)
lw=$((tw + 40)); lh=$((th + 60)); cx=$((lw / 2))
top=6; bot=$((lh - 7))
"$convert" -size ${lw}x${lh} xc:black \
  "$work/title.png" -gravity center -composite -gravity northwest \
  -fill white -stroke none \
  -draw "rectangle 0,$top $((cx - 14)),$((top + 1))" \
  -draw "rectangle $((cx + 14)),$top $((lw - 1)),$((top + 1))" \
  -draw "polygon $cx,$((top - 6)) $((cx + 8)),$((top + 1)) $cx,$((top + 8)) $((cx - 8)),$((top + 1))" \
  -draw "rectangle 20,$bot $((lw - 21)),$((bot + 1))" \
  "$work/logo-mask.png"
"$convert" -size ${lw}x${lh} gradient:'#fff4c8'-'#ff7a3c' "$work/logo-grad.png"
"$convert" "$work/logo-grad.png" "$work/logo-mask.png" -compose multiply -composite -compose over \
  $crush -resize "$widen" -bordercolor black -border 24 "$work/logo.png"
save_jpeg "$work/logo.png" "$out/g_4.dat"
check_ringing "$work/logo.png" "$out/g_4.dat"

# ---- credits: a role above the group's name, between two short rules ----
credit() { # role colour-top colour-bottom target
  "$convert" -background black -fill white -font "$bold" -pointsize 40 \
    -kerning 3 label:"$1" -trim +repage "$work/role.png"
  "$convert" -background black -fill white -font "$mono" -pointsize 24 \
    -kerning 7 label:TRASKIEL -trim +repage "$work/group.png"
  local cw=292 ch=104
  "$convert" -size ${cw}x${ch} xc:black \
    "$work/role.png" -gravity north -geometry +0+13 -composite \
    "$work/group.png" -gravity south -geometry +0+13 -composite \
    -gravity northwest -fill white \
    -draw "rectangle 0,0 $((cw - 1)),1" \
    -draw "rectangle 0,$((ch - 2)) $((cw - 1)),$((ch - 1))" \
    -draw "rectangle 0,0 1,12" -draw "rectangle $((cw - 2)),0 $((cw - 1)),12" \
    -draw "rectangle 0,$((ch - 13)) 1,$((ch - 1))" \
    -draw "rectangle $((cw - 2)),$((ch - 13)) $((cw - 1)),$((ch - 1))" \
    "$work/credit-mask.png"
  "$convert" -size ${cw}x${ch} gradient:"$2"-"$3" "$work/credit-grad.png"
  "$convert" "$work/credit-grad.png" "$work/credit-mask.png" -compose multiply -composite -compose over \
    $crush -resize "$widen" -bordercolor black -border 16 "$work/credit.png"
  save_jpeg "$work/credit.png" "$4"
  check_ringing "$work/credit.png" "$4"
}
credit CODE      '#e8fbff' '#5cc8ff' "$out/g_0.dat"
credit MUSIC     '#fff0fb' '#ff6ad0' "$out/g_1.dat"
credit GRAPHICS  '#f4ffe8' '#8cf05a' "$out/g_2.dat"
credit DIRECTION '#fffbe8' '#ffc24a' "$out/g_3.dat"

# ---- cube texture: string-art star in a double frame, 256x256 ------------
# Four families of straight lines whose envelopes are the arcs of an astroid,
# a ring and a double border; straight strokes only, so it reads as line art
# on every face of the cube.
awk 'BEGIN {
  c = 128; n = 18; r = 112
  printf "fill none\n"
  for (i = 0; i <= n; i++) {
    a = r * i / n; b = r - a
    t = i / n
    # colour drifts from cyan at the axes to violet in the middle
    printf "stroke rgb(%d,%d,%d)\n", 70 + 150 * t * (1 - t) * 4 * 0.6, 200 - 90 * t * (1 - t) * 4, 255
    printf "line %.2f,%d %d,%.2f\n", c - a, c, c, c - b
    printf "line %.2f,%d %d,%.2f\n", c + a, c, c, c - b
    printf "line %.2f,%d %d,%.2f\n", c - a, c, c, c + b
    printf "line %.2f,%d %d,%.2f\n", c + a, c, c, c + b
  }
  printf "stroke rgb(255,196,92)\n"
  printf "circle %d,%d %d,%d\n", c, c, c + 46, c
  printf "circle %d,%d %d,%d\n", c, c, c + 50, c
  printf "rectangle 5,5 250,250\n"
  printf "rectangle 10,10 245,245\n"
  for (k = 0; k < 4; k++) {
    x = (k % 2) ? 245 : 10; y = (k < 2) ? 10 : 245
    dx = (k % 2) ? -1 : 1; dy = (k < 2) ? 1 : -1
    printf "line %d,%d %d,%d\n", x, y + 22 * dy, x + 22 * dx, y
  }
}' >"$work/texture.mvg"
"$convert" -size 256x256 radial-gradient:'#141a3c'-'#04050c' \
  -strokewidth 1.3 -draw "$(<"$work/texture.mvg")" "$work/texture.png"
save_jpeg "$work/texture.png" "$out/line_logo_texture.jpg"

echo "make-pictures: wrote g_0.dat ... g_4.dat and line_logo_texture.jpg to $out"
