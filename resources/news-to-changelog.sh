#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Writes NEWS.md as a Debian changelog, one entry per release, newest first: a release
# "## 1.0.0 (2026-12-15)" becomes "brellin (1.0.0) unstable", one that is still
# "(unreleased)" becomes "UNRELEASED" and is dated with the newest release. Releases made on
# the same day are told apart by the hour: the newest at 23:00, the one before at 22:00, and
# so on. List items become "*" items, a line ending in ":" heads the items below it, other
# lines of text are items of their own; headings and comments are left out.
# Usage: news-to-changelog.sh NEWS.md > changelog
set -euo pipefail
maintainer="Brellin developers <developers@brellin.org>"
released=$(sed -n 's/^## [^ ]* (\([0-9-]*\))$/\1/p' "$1" | head -n 1)
awk -v maintainer="$maintainer" -v released="$released" '
    function flush() {
        if (item != "") { print wrap(item); item = "" }
    }
    function wrap(text,    out, line, n, words, i) {
        n = split(text, words, " ")
        line = "  *"
        out = ""
        for (i = 1; i <= n; i++) {
            if (length(line) + 1 + length(words[i]) > 78) {
                out = out line "\n"
                line = "   "
            }
            line = line " " words[i]
        }
        return out line
    }
    function close_entry(    cmd, date) {
        flush()
        if (version == "") return
        cmd = sprintf("date -u -R -d \"%s %02d:00 UTC\"", date_of_entry,
                      entries > 23 ? 0 : 23 - entries)
        entries++
        cmd | getline date
        close(cmd)
        print ""
        print " -- " maintainer "  " date
        print ""
    }
    /^<!--/ { next }
    /^## / {
        close_entry()
        version = $2
        state = $3
        gsub(/[()]/, "", state)
        distribution = state == "unreleased" ? "UNRELEASED" : "unstable"
        date_of_entry = state == "unreleased" ? released : state
        print "brellin (" version ") " distribution "; urgency=medium"
        print ""
        next
    }
    /^#/ { next }
    version == "" { next }
    /^- / { flush(); item = substr($0, 3); next }
    /:$/ { flush(); print "  " $0; next }
    /^  [^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
    /^$/ { flush(); next }
    { flush(); item = $0 }
    END { close_entry() }
' "$1"
