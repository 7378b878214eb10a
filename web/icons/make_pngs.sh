#!/usr/bin/env bash
# Redraws the committed PNG icons from icon.svg (purpose "any") and icon-maskable.svg (purpose
# "maskable"). Needs rsvg-convert (Debian's librsvg2-bin); ImageMagick here cannot read SVG.
set -euo pipefail
cd "$(dirname "$0")"
command -v rsvg-convert >/dev/null || { echo "make_pngs: needs rsvg-convert: apt-get install librsvg2-bin" >&2; exit 2; }
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" icon.svg -o "icon-$size.png"
  rsvg-convert -w "$size" -h "$size" icon-maskable.svg -o "icon-maskable-$size.png"
done
