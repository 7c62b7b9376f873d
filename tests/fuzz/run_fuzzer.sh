#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Runs one fuzz target for a bounded time on a copy of its seed corpus; fails on a crash, a
# broken invariant, a sanitizer report or an input that runs longer than 10 s.
# Usage: run_fuzzer.sh TARGET SEED-FOLDER SECONDS ARTIFACT-FOLDER
set -euo pipefail
target=$1 seeds=$2 seconds=$3 artifacts=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$seeds"
