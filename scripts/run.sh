#!/usr/bin/env bash
# Sets up and builds Brellin, then starts the calculator.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
if [ -x "$build/app/brellin" ]; then
    exec "$build/app/brellin"
fi
echo "Brellin's engine is built; the calculator window is not part of this build yet."
