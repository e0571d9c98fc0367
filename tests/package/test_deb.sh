#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# The .deb made from the release build: its control fields and file list are
# those of a desktop program that needs Qt 6 and a CJK font. Nothing is
# installed.
#   test_deb.sh RELEASE_BUILD_DIR DEB_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

debs=("$2"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not exactly one .deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quibblemoor ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
# The packages of the libraries that the program is linked against, whatever
# this release of Debian names them, and the font.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
needed=$(objdump -p "$unpacked/usr/games/quibblemoor" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "the program names no library"
wanted=(fonts-noto-cjk)
for library in $needed; do
    path=$(ldconfig -p | awk -v name="$library" '$1 == name && !found++ { print $NF }')
    [ -n "$path" ] || fail "$library is not on this system"
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null || dpkg -S "$path") ||
        fail "no package holds $path"
    wanted+=("${owner%%:*}")
done
# Depends' package names, one a line, without their versions.
names=$(sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
for package in "${wanted[@]}"; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$(field Recommends)" | grep -qxF qt6-wayland ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"

listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | sort)
id=$(basename "$build"/packaging/*.metainfo.xml .metainfo.xml)
expected=$( (printf '%s\n' \
    ./usr/games/quibblemoor \
    "./usr/share/applications/$id.desktop" \
    ./usr/share/doc/quibblemoor/changelog.gz \
    ./usr/share/doc/quibblemoor/copyright \
    ./usr/share/icons/hicolor/scalable/apps/quibblemoor.svg \
    ./usr/share/man/man6/quibblemoor.6.gz \
    ./usr/share/man/zh_CN/man6/quibblemoor.6.gz \
    "./usr/share/metainfo/$id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/quibblemoor.png"
    done) | sort)
[ "$files" = "$expected" ] || fail "files in the package:
$files
expected:
$expected"
grep -q -e '^-rwxr-xr-x root/root .* \./usr/games/quibblemoor$' <<<"$listing" ||
    fail "the program is not root's and executable"
echo "$(basename "$deb"): Depends: $depends"
