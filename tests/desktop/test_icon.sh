#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# On the X server it is given (DISPLAY: the test runs under run_on_display),
# the main window and a message box each carry the star icon in
# _NET_WM_ICON: the built-in copy, as nothing is installed (the icon theme is
# pointed at an empty folder).
#   run_on_display -- test_icon.sh PROGRAM
set -euo pipefail
program=$1
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY; run under run_on_display" >&2; exit 1; }
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

XDG_DATA_DIRS=$scratch XDG_DATA_HOME=$scratch QT_QPA_PLATFORM=xcb "$program" 2>"$scratch/stderr" &
pids+=($!)

# The icon's first image: its width and height, then ARGB pixels. The star
# is red (ff0000 in the middle of its body). A window takes its icon a moment
# after its first frame: the property is looked for until it comes.
check_icon() { # WINDOW WHAT
    local icon
    for _ in $(seq 100); do
        icon=$(xprop -id "$1" -notype 32c _NET_WM_ICON)
        grep -Eq '^_NET_WM_ICON = [0-9]+, [0-9]+, ' <<<"$icon" && break
        sleep 0.1
    done
    grep -Eq '^_NET_WM_ICON = [0-9]+, [0-9]+, ' <<<"$icon" || fail "$2 carries no icon: $icon"
    grep -Eq '(^|, )4294901760(,|$)' <<<"$icon" || fail "$2's icon has no red of the star"
}

# Windows are looked for once mapped.
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Quibblemoor$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the window did not come up: $(cat "$scratch/stderr")"
check_icon "$window" "the main window"

# "Talvoren指令" with an empty box beside it opens the box that names the
# maker; the button's middle is at (5040 + 1575 / 2, 2640 + 375 / 2) twips.
xdotool mousemove --window "$window" 388 188 click 1
box=
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^再见啦$' 2>/dev/null | head -1) && [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "the box 再见啦 did not come up"
check_icon "$box" "the box 再见啦"
echo "the main window and the box 再见啦 carry the star icon"
