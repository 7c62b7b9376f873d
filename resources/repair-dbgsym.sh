#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Brellin developers
# Mends the -dbgsym package that CPack made: its md5sums name the files by their paths in
# CPack's staging folder (CMake 3.25), and it has no documentation folder of its own, which in a
# debug-symbol package is a link to the folder of the package it belongs to.
# Usage: repair-dbgsym.sh PACKAGE.ddeb
set -euo pipefail
ddeb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "$ddeb" "$work/root"
sed -i -E 's|^([0-9a-f]{32})  /.*-dbgsym/|\1  |' "$work/root/DEBIAN/md5sums"
package=$(dpkg-deb -f "$ddeb" Package)
mkdir -p "$work/root/usr/share/doc"
ln -s "${package%-dbgsym}" "$work/root/usr/share/doc/$package"
dpkg-deb --root-owner-group -Zxz -b "$work/root" "$ddeb" >/dev/null
