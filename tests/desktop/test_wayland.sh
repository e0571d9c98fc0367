#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# The program on Wayland, natively, under a headless weston (no X anywhere):
# it starts and keeps running with the menu entry's name as its app_id,
# weston's screenshooter sees the stars in their load colours and the question
# on its cyan background, and the program ends cleanly when the compositor
# goes away. (Closing the window would need input that a headless weston does
# not have.)
#   test_wayland.sh PROGRAM
# A shell test: it only starts three programs and reads one picture, which
# ImageMagick counts.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
chmod 700 "$scratch"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$scratch/weston.log" ] && tail -20 "$scratch/weston.log" >&2; exit 1; }

export XDG_RUNTIME_DIR=$scratch
unset DISPLAY
export WAYLAND_DISPLAY=quibblemoor-test
# --debug lets the screenshooter take the output; the pixman renderer gives
# it pixels to take (the headless default draws nothing).
weston --backend=headless-backend.so --use-pixman --width=640 --height=480 --no-config \
    --idle-time=0 --debug --socket="$WAYLAND_DISPLAY" --log="$scratch/weston.log" \
    </dev/null >/dev/null 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
for _ in $(seq 100); do [ -S "$scratch/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$scratch/$WAYLAND_DISPLAY" ] || fail "weston did not start"

# WAYLAND_DEBUG logs the requests the program makes, its app_id among them.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$program" </dev/null >"$scratch/out" 2>"$scratch/err" &
program_pid=$!
pids+=("$program_pid")
# Seconds of real time: the window is drawn, and the clock and the star ring
# have ticked, so the picture shows a running quiz, not a first frame.
sleep 3
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$scratch/err")"

grep -q 'set_app_id("invalid\.quibblemoor\.quibblemoor")' "$scratch/err" ||
    fail "the window's app_id is not the menu entry's name"

(cd "$scratch" && timeout 20 weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter failed"
shots=("$scratch"/wayland-screenshot-*.png)
[ -f "${shots[0]}" ] || fail "no screenshot"

# Pixels near a colour: all others black, those white, then their share.
count() { # COLOUR FUZZ
    convert "${shots[0]}" -fuzz "$2" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:round(mean*w*h)]' info:
}
# The question's background is (red, 255, 255) with red rising by ten each
# second from 10; its box is 280 by 48 pixels, less the text in it.
cyan=$(count 'rgb(30,255,255)' 12%)
red=$(count 'rgb(255,0,0)' 10%)
green=$(count 'rgb(0,255,0)' 10%)
yellow=$(count 'rgb(255,255,0)' 10%)
echo "cyan $cyan, red $red, green $green, yellow $yellow pixels"
[ "$cyan" -gt 8000 ] || fail "no cyan question box ($cyan pixels)"
# Ten lit stars of one colour, some 200 pixels each.
[ "$red" -gt 1000 ] || [ "$green" -gt 1000 ] || [ "$yellow" -gt 1000 ] ||
    fail "no lit stars (red $red, green $green, yellow $yellow pixels)"

kill "$weston_pid"
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program_pid" 2>/dev/null || fail "the program outlived the compositor"
status=0
wait "$program_pid" || status=$?
# Qt's Wayland plugin ends the program with status 1 when the connection
# breaks; a signal (status above 128) would be a crash.
[ "$status" -le 1 ] || fail "the program ended with status $status: $(grep -v '^\[' "$scratch/err")"
echo "ended with status $status when the compositor went away"
