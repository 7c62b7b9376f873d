#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# The real program as a screen reader sees it: an X server, a private D-Bus session with the
# accessibility bus, the program with Qt's AT-SPI bridge on, and accessibility.py walking it.
# No print spooler is reachable: Print opens the print dialog with a PDF file alone.
# Usage: accessibility.sh PATH-TO-brellin
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "${work:-}"
}
trap cleanup EXIT

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work # the window keeps its size there, not in the user's home
export XDG_STATE_HOME=$work/state # and its state

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
pids+=($!)

CUPS_SERVER=/nonexistent/cups.sock QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" 2>/dev/null &
app=$!
pids+=($app)

# Debian's python3, which has pyatspi (another python3 may come first on PATH).
status=0
timeout 100 /usr/bin/python3 "$here/accessibility.py" || status=$?
# Exit, pressed last, ends the program.
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
    echo "FAIL: Exit did not end the program"
    status=1
fi
exit "$status"
