#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Renders the SVG artwork into the bitmaps that the program loads, with rsvg-convert (Debian's
# librsvg2-bin) and ImageMagick for the JPEG. The results are committed, so building needs none
# of this; run it after editing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p images icons
# Each bitmap also at twice its size, NAME@2x.png, which Qt takes on a screen at 200 %.
render() {
    rsvg-convert -w "$3" -h "$3" "artwork/$1.svg" -o "$2.png"
    rsvg-convert -w $(($3 * 2)) -h $(($3 * 2)) "artwork/$1.svg" -o "$2@2x.png"
}
banner() {
    rsvg-convert -w "$1" -h "$2" artwork/banner.svg |
        convert png:- -background white -flatten -quality 92 -strip "$3"
}
banner 265 100 images/banner.jpg
banner 530 200 images/banner@2x.jpg
render copy images/copy 20
render save images/save 20
render print images/print 16
render check images/check 18
render check-disabled images/check-disabled 18
render warning images/warning 16
render information images/information 16
# The menu's icons at every size of the icon theme; the window's (16, 32, 48, 256) at 200 % too.
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" artwork/brellin.svg -o "icons/brellin-$size.png"
done
for size in 16 32 48 256; do
    render brellin "icons/brellin-$size" "$size"
done
cp artwork/brellin.svg icons/brellin.svg
