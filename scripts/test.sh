#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Sets up and builds Brellin, then runs the whole test suite three ways: as built, once more
# with AddressSanitizer and UndefinedBehaviorSanitizer (any finding fails), and the fuzz
# targets for a bounded time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

echo "== tests"
ctest --preset default

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

if command -v clang++ >/dev/null; then
    echo "== fuzzing"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    ctest --preset fuzz
fi
