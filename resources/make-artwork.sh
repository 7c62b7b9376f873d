#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Renders the SVG artwork into the bitmaps that the program loads, with rsvg-convert (Debian's
# librsvg2-bin) and ImageMagick for the JPEG. The results are committed, so building needs none
# of this; run it after editing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p images icons
render() { rsvg-convert -w "$3" -h "$3" "artwork/$1.svg" -o "$2"; }
rsvg-convert artwork/banner.svg | convert png:- -background white -flatten -quality 92 -strip images/banner.jpg
render copy images/copy.png 20
render save images/save.png 20
render print images/print.png 16
render check images/check.png 18
render check-disabled images/check-disabled.png 18
render warning images/warning.png 16
for size in 16 22 24 32 48 64 128 256; do
    render brellin "icons/brellin-$size.png" "$size"
done
cp artwork/brellin.svg icons/brellin.svg
