#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# A chemist's session with the real program in a real X server: type a formula, press Enter,
# copy the results with the Copy button, paste a formula with its line end, switch to the mole
# mode through the menu, convert amounts in g, mg and µmol, copying each, then leave through
# "Exit". The clipboard is read with xclip, as bytes.
# Usage: user_session.sh PATH-TO-brellin
set -euo pipefail
binary=$1
work=$(mktemp -d)
pids=()
cleanup() { # the program first, then its X server
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 20 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

"$binary" &
app=$!
pids+=($app)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brellin$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
[ "$WIDTH" -eq 449 ] || fail "window width $WIDTH, not 449"
menu=$((HEIGHT - 137)) # the client area lies below the menu bar

click() { xdotool mousemove --window "$window" "$1" $((menu + $2)) click --delay 0 1; }
windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
# Clicks Copy until the clipboard holds exactly the expected bytes (a few seconds at most).
copy_and_expect() {
    printf "$1" > "$work/expected"
    for _ in $(seq 50); do
        click 187 15
        sleep 0.1
        xclip -o -selection clipboard -t UTF8_STRING > "$work/clipboard" 2>/dev/null || true
        cmp -s "$work/clipboard" "$work/expected" && return 0
    done
    od -c "$work/clipboard" | head -20
    fail "the clipboard does not hold the expected results"
}

# The formula box has the focus with its text selected: typing replaces it.
xdotool type --delay 10 -- 'CuSO4(H2O)5'
xdotool key Return
copy_and_expect 'Molecular Formula = CuSO9H10\r\nMolecular Weight = 249.6756\r\nElemental Analysis\r\nCu, 25.45;\r\nS, 12.84;\r\nO, 57.67;\r\nH, 4.03.%%\r\n'

# A formula copied from a text editor with its line end, pasted through the X clipboard: the
# box keeps one line, and the report has no stray line.
printf 'C6H6\n' | xclip -selection clipboard -i
xdotool key ctrl+a ctrl+v Return
copy_and_expect 'Molecular Formula = C6H6\r\nMolecular Weight = 78.1062\r\nElemental Analysis\r\nC, 92.26;\r\nH, 7.74.%%\r\n'

# Mode > Mole Calculation, from the keyboard once the menu has opened.
before=$(windows)
xdotool mousemove --window "$window" 20 $((menu / 2)) click --delay 0 1
for _ in $(seq 50); do [ "$(windows)" -gt "$before" ] && break; sleep 0.1; done
[ "$(windows)" -gt "$before" ] || fail "the Mode menu did not open"
xdotool key Down Down Return
for _ in $(seq 50); do [ "$(windows)" -eq "$before" ] && break; sleep 0.1; done
click 60 84 # the amount box, shown in this mode
xdotool type --delay 10 -- '5'
xdotool key Return
copy_and_expect '5 g = 64.015 mmol\r\n'
# Milligrams, and micromoles with the micro sign typed as a character of its own.
xdotool key ctrl+a
xdotool type --delay 10 -- '5 mg'
xdotool key Return
copy_and_expect '5 mg = 0.064 mmol\r\n'
xdotool key ctrl+a
xdotool type --delay 10 -- '250 µmol'
xdotool key Return
copy_and_expect '250 \xc2\xb5mol = 0.020 g\r\n'

# "Exit" on the menu bar ends the program.
xdotool mousemove --window "$window" 65 $((menu / 2)) click --delay 0 1
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Exit did not end the program"; fi
wait "$app" || fail "the program ended with an error"
echo "1 passed, 0 failed"
