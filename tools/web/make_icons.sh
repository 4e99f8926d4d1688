#!/usr/bin/env bash
# Draws the page's icons from the game's own icon, app/quirk.svg into web/ (needs rsvg-convert,
# Debian librsvg2-bin). The maskable icon (a home screen crops it to its own shape)
# puts the star on a full square of the icon's blue, inside the middle 70 %.
set -euo pipefail
cd "$(dirname "$0")/../../web"
svg=../app/quirk.svg
rsvg-convert -w 192 -h 192 "$svg" -o icon-192.png
rsvg-convert -w 512 -h 512 "$svg" -o icon-512.png
rsvg-convert -w 180 -h 180 "$svg" -o icon-180.png
star=$(grep -o '<polygon[^>]*/>' "$svg" | tr -d '\n')
mask=$(mktemp --suffix=.svg)
trap 'rm -f "$mask"' EXIT
cat >"$mask" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<rect width="256" height="256" fill="#4CC2FF"/>
<g transform="translate(128 128) scale(0.7) translate(-128 -128)">$star</g>
</svg>
SVG
rsvg-convert -w 512 -h 512 "$mask" -o icon-maskable-512.png
