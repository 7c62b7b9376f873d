#!/usr/bin/env bash
# Sets up and builds Brellin, then runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build"
ctest --output-on-failure
