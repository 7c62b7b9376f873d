#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Start-up time and memory of the real program under Xvfb, run by hand:
#   bench/startup.sh [RUNS] [BRELLIN] [OTHER-BRELLIN]
# Prints, over RUNS starts each (default 20), the median time from exec to the first viewable
# window of the process and its median peak resident memory (VmHWM, read once the window is up),
# for Brellin, for a bare Qt window with one label (the toolkit's floor, build/bench/bare_window)
# and, where given, another build of Brellin (say, an earlier one) and GChemCalc (Debian's
# gcu-bin), where installed. The programs take turns, start by start, so that the machine's
# load weighs on each alike; then Brellin over the floor.
# Brellin starts as at its first start: a state folder of its own, empty.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
brellin=${2:-$root/build/app/brellin}
other=${3:-}
bare=$root/build/bench/bare_window

work=$(mktemp -d)
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -noreset -nolisten tcp 2>/dev/null)
server=$!
read -r display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# once NAME COMMAND...: one start; appends its time (µs) and peak memory (KiB) to NAME's files.
once() {
    local name=$1
    shift
    local start end pid
    rm -rf "$XDG_STATE_HOME"
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    # Polled without a pause: xdotool's own --sync waits half a second between looks.
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    sleep 0.5 # let it settle before reading its peak memory
    awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" >>"$work/$name.memory"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000)) >>"$work/$name.time"
}

names=(Brellin bare)
commands=("$brellin" "$bare")
if [ -n "$other" ]; then names+=(other); commands+=("$other"); fi
if command -v gchemcalc >/dev/null; then names+=(GChemCalc); commands+=(gchemcalc); fi
for _ in $(seq "$runs"); do
    for i in "${!names[@]}"; do once "${names[i]}" "${commands[i]}"; done
done
for name in "${names[@]}"; do
    time=$(median <"$work/$name.time")
    memory=$(median <"$work/$name.memory")
    echo "$time" >"$work/$name.median"
    printf '%-10s window viewable after %7.1f ms (median of %d), peak RSS %6.1f MiB\n' \
        "$name" "$(echo "$time / 1000" | bc -l)" "$runs" "$(echo "$memory / 1024" | bc -l)"
done
printf 'Brellin / bare: %.2f\n' "$(echo "$(cat "$work/Brellin.median") / $(cat "$work/bare.median")" | bc -l)"
if ! command -v gchemcalc >/dev/null; then
    echo "GChemCalc is not installed (apt-get install gcu-bin) and was not measured"
fi
