#!/usr/bin/env bash
# Makes the launcher's icon from the show's own cube texture: PNGs at 256 and
# 48 pixels for the hicolor theme, into packaging/ (or the folder given).
# Needs ImageMagick (scripts/install-deps --assets).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out=${1:-"$root/packaging"}
convert=${CONVERT:-convert}
mkdir -p "$out"
for size in 256 48; do
  # No time stamps or other metadata, so the same texture gives the same bytes.
  "$convert" "$root/data/line_logo_texture.jpg" -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time "png24:$out/velmorante-$size.png"
done
