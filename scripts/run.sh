#!/usr/bin/env bash
# Sets up and builds Brellin, then starts the calculator.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$build/app/brellin"
