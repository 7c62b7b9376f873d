#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Start-up time and memory of the real program under Xvfb, run by hand:
#   bench/startup.sh [RUNS] [BRELLIN]
# Prints, over RUNS starts (default 20), the median time from exec to the first viewable window
# of the process and its median peak resident memory (VmHWM, read once the window is up). Where
# GChemCalc (Debian's gcu-bin) is installed, it is measured the same way in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
brellin=${2:-$root/build/app/brellin}

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp 2>/dev/null)
server=$!
read -r display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
trap 'kill $server 2>/dev/null || true' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one line of figures for NAME.
measure() {
    local name=$1
    shift
    local times=() memories=()
    for _ in $(seq "$runs"); do
        local start end pid
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 &
        pid=$!
        # Polled without a pause: xdotool's own --sync waits half a second between looks.
        until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
        end=$(date +%s%N)
        sleep 0.5 # let it settle before reading its peak memory
        memories+=("$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        times+=("$(((end - start) / 1000))")
    done
    local time memory
    time=$(printf '%s\n' "${times[@]}" | median)
    memory=$(printf '%s\n' "${memories[@]}" | median)
    printf '%-10s window viewable after %7.1f ms (median of %d), peak RSS %6.1f MiB\n' \
        "$name" "$(echo "$time / 1000" | bc -l)" "$runs" "$(echo "$memory / 1024" | bc -l)"
}

measure Brellin "$brellin"
if command -v gchemcalc >/dev/null; then
    measure GChemCalc gchemcalc
else
    echo "GChemCalc is not installed (apt-get install gcu-bin) and was not measured"
fi
