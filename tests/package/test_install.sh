#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# cmake --install of the release build, as the README installs it, into a
# scratch prefix puts the program, its menu entry, its icon and its AppStream
# metainfo where a desktop finds them, each valid.
#   test_install.sh RELEASE_BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

[ -x "$prefix/games/quibblemoor" ] || fail "games/quibblemoor missing or not executable"
for page in man6/quibblemoor.6.gz zh_CN/man6/quibblemoor.6.gz; do
    [ -f "$prefix/share/man/$page" ] || fail "no manual page $page"
    man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
        "$prefix/share/man/$page" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "the manual page $page: $man_warnings"
done
# man finds the Chinese page for a Chinese reader.
MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 man -L zh_CN -w quibblemoor |
    grep -q '/zh_CN/man6/quibblemoor\.6\.gz$' || fail "man -L zh_CN does not find the Chinese page"
[ -f "$prefix/share/doc/quibblemoor/copyright" ] || fail "no copyright file"

desktops=("$prefix"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] && [ -f "${desktops[0]}" ] || fail "not exactly one menu entry"
desktop=${desktops[0]}
# Valid without a single warning or hint.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = Quibblemoor ] || fail "Name is '$(key Name)'"
# A Chinese name: not a single ASCII character in it.
zh=$(key 'Name\[zh_CN\]')
[ -n "$zh" ] && ! LC_ALL=C grep -q '[ -~]' <<<"$zh" ||
    fail "Name[zh_CN] is '$zh'"
# Amusement: the sub-category that desktops sort games by.
[ "$(key Categories)" = "Game;Amusement;" ] || fail "Categories is '$(key Categories)'"
# Launch feedback: the program ends the startup sequence (test_e2e).
[ "$(key StartupNotify)" = true ] || fail "StartupNotify is '$(key StartupNotify)'"
[ -n "$(key Comment)" ] || fail "no Comment"
# The entry starts the installed program and shows the installed icon.
[ -x "$prefix/games/$(key Exec)" ] || fail "Exec '$(key Exec)' is not the installed binary"
icon=$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg
[ -f "$icon" ] || fail "no scalable icon for Icon '$(key Icon)'"
file --brief --mime-type "$icon" | grep -qx 'image/svg+xml' || fail "the icon is no SVG"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not exactly one metainfo file"
# Pedantic, and nothing to say but that the id's domain (.invalid, reserved for
# names that claim no domain) is no registered one. AppStream before 1.0
# (Debian 12 has 0.16) does not know <developer> yet, which replaced
# <developer_name> in 1.0.
report=$(appstreamcli validate --pedantic --no-net --no-color "${metainfo[0]}" 2>&1) ||
    fail "appstreamcli: $report"
others=$(grep -E '^[EWIP]: ' <<<"$report" |
    grep -Ev ': cid-maybe-not-rdns |: unknown-tag developer$' || true)
[ -z "$others" ] || fail "appstreamcli: $report"
# appstream-glib's validator too, as some distributions use it, where the
# release still has it (Debian testing has appstreamcli alone).
if command -v appstream-util >/dev/null; then
    report=$(appstream-util validate-relax --nonet "${metainfo[0]}" 2>&1) ||
        fail "appstream-util: $report"
fi
# What software centres show: the controls, the screen, the language.
for item in '<control>keyboard</control>' '<control>pointing</control>' \
    '<control>touch</control>' '<display_length compare="ge">' \
    '<lang percentage="100">zh_CN</lang>' '<content_rating type="oars-1.1"' \
    '<category>Amusement</category>'; do
    grep -qF "$item" "${metainfo[0]}" || fail "the metainfo lacks $item"
done
id=$(basename "${metainfo[0]}" .metainfo.xml)
grep -q "<id>$id</id>" "${metainfo[0]}" || fail "the file name is not the component id"
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "the menu entry is not named after the id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch the menu entry"
[ -f "$prefix/share/icons/hicolor/48x48/apps/$(key Icon).png" ] || fail "no 48x48 icon"
grep -q '<project_license>MIT</project_license>' "${metainfo[0]}" || fail "no MIT project_license"
grep -q '<release [^>]*>' "${metainfo[0]}" && grep -q '<li>' "${metainfo[0]}" || fail "no release notes"
# Summaries as app stores want them: at most 35 characters, no article.
export LC_ALL=C.UTF-8 # characters, not bytes
while IFS= read -r summary; do
    [ "${#summary}" -le 35 ] || fail "summary longer than 35 characters: $summary"
    ! grep -Eqi '^(a|an|the) ' <<<"$summary" || fail "summary starts with an article: $summary"
done < <(sed -n 's|.*<summary[^>]*>\(.*\)</summary>.*|\1|p' "${metainfo[0]}")
[ "$(grep -c '<summary' "${metainfo[0]}")" -eq 2 ] || fail "not a summary in English and one in zh_CN"
grep -q '<image[^>]*>https://[^<]*/screenshot.png</image>' "${metainfo[0]}" ||
    fail "the metainfo shows no screenshot"
echo "installed: program, menu entry, icons, metainfo, manual page, copyright; all valid"
