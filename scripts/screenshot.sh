#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Takes a screenshot of the real window under Xvfb, after a calculation of CuSO4(H2O)5:
# scripts/screenshot.sh [OUTPUT.png] (default resources/screenshot.png). Needs a build.
# SCALE=2 takes it on a screen at 200 % (192 dots per inch, Qt's scale factor 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/resources/screenshot.png}
binary=${BRELLIN:-$root/build/app/brellin}

scale=${SCALE:-1}
exec 3< <(exec Xvfb -displayfd 1 -screen 0 $((1024 * scale))x$((768 * scale))x24 \
    -dpi $((96 * scale)) -noreset -nolisten tcp 2>/dev/null)
server=$!
read -r display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
XDG_CONFIG_HOME=$(mktemp -d) # the window at its first size, whatever size the user keeps
export XDG_CONFIG_HOME XDG_STATE_HOME=$XDG_CONFIG_HOME/state # and as at its first start
if [ "$scale" -ne 1 ]; then export QT_SCALE_FACTOR=$scale; fi
"$binary" &
program=$!
trap 'kill $program; sleep 0.2; kill $server; rm -rf "$XDG_CONFIG_HOME"' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Brellin$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+a
xdotool type --delay 20 -- 'CuSO4(H2O)5'
xdotool key Return
sleep 0.5
import -window "$window" "$out"
echo "$out"
