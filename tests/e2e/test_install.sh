#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# cmake --install into a scratch prefix puts the program, its menu entry, its
# icon and its AppStream metainfo where a desktop finds them, each valid.
#   test_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/quibblemoor" ] || fail "bin/quibblemoor missing or not executable"

desktop=$prefix/share/applications/quibblemoor.desktop
[ -f "$desktop" ] || fail "no menu entry"
# Valid without a single warning or hint.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = Quibblemoor ] || fail "Name is '$(key Name)'"
# A Chinese name: not a single ASCII character in it.
zh=$(key 'Name\[zh_CN\]')
[ -n "$zh" ] && ! LC_ALL=C grep -q '[ -~]' <<<"$zh" ||
    fail "Name[zh_CN] is '$zh'"
[ "$(key Categories)" = "Game;" ] || fail "Categories is '$(key Categories)'"
[ -n "$(key Comment)" ] || fail "no Comment"
# The entry starts the installed program and shows the installed icon.
[ -x "$prefix/bin/$(key Exec)" ] || fail "Exec '$(key Exec)' is not the installed binary"
icon=$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg
[ -f "$icon" ] || fail "no scalable icon for Icon '$(key Icon)'"
file --brief --mime-type "$icon" | grep -qx 'image/svg+xml' || fail "the icon is no SVG"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not exactly one metainfo file"
appstreamcli validate --no-net "${metainfo[0]}" >/dev/null ||
    fail "appstreamcli: $(appstreamcli validate --no-net "${metainfo[0]}")"
id=$(basename "${metainfo[0]}" .metainfo.xml)
grep -q "<id>$id</id>" "${metainfo[0]}" || fail "the file name is not the component id"
grep -q '<launchable type="desktop-id">quibblemoor.desktop</launchable>' "${metainfo[0]}" ||
    fail "the metainfo does not launch the menu entry"
grep -q '<image[^>]*>https://[^<]*/screenshot.png</image>' "${metainfo[0]}" ||
    fail "the metainfo shows no screenshot"
echo "installed: bin, menu entry, icon, metainfo; all valid"
