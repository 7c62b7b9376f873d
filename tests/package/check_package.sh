#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and depends on, and
# that apt could install it here. Usage: check_package.sh BUILD-FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/brellin_*.deb)
echo "built $(basename "$deb")"

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/brellin \
    ./usr/share/applications/org.brellin.Brellin.desktop \
    ./usr/share/metainfo/org.brellin.Brellin.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.brellin.Brellin.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.brellin.Brellin.png \
    ./usr/share/icons/hicolor/256x256/apps/org.brellin.Brellin.png; do
    grep -q " $file\$" <<<"$contents" || fail "$file is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
    fonts-liberation; do
    grep -qxF "$package" <<<"$names" || fail "no dependency on $package"
done

# The files as installed pass the desktop validators, and apt accepts the package.
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.brellin.Brellin.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.brellin.Brellin.metainfo.xml"
apt-get install --simulate --no-download "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt would not install the package"
}
echo "1 passed, 0 failed"
