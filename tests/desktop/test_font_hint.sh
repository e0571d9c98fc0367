#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# With a fontconfig configuration that holds one Latin font, the window still
# opens on an X display and stderr carries one line naming the package to
# install; with the machine's own fonts (a CJK font among them) there is no
# such line, and none on the platforms that draw for no one (minimal,
# offscreen), whatever the fonts.
#   test_font_hint.sh PROGRAM RUN_ON_DISPLAY
set -euo pipefail
program=$1
run_on_display=$2
scratch=$(mktemp -d)
runner=
cleanup() {
    if [ -n "$runner" ]; then
        kill "$runner" 2>/dev/null || true
        wait "$runner" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

latin=$(fc-match -f '%{file}' 'DejaVu Sans')
case $(fc-query -f '%{lang}' "$latin") in
*zh*) fail "$latin has Chinese characters" ;;
esac
mkdir "$scratch/fonts"
ln -s "$latin" "$scratch/fonts/"
cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$scratch/fonts</dir>
  <cachedir>$scratch/cache</cachedir>
</fontconfig>
CONF

# The program decides on the hint in a step that it queues as its first
# frame is painted (app/Startup.cpp), and Qt's paint log shows how far it has
# got: a repaint waits for an update request, which Qt posts behind that step
# (at a lower priority), so a flush of less than the whole window after the
# first one (a star of the ring, the cursor) comes once the step has run.
# Only a repaint forced by the window system could come sooner, and that
# redraws the whole window.
painting=qt.widgets.painting
past_the_step() { # reads the log on stdin; ends as soon as it has seen it
    awk -v flush="$painting: Flushing top level " '
        index($0, flush) == 1 {
            region = substr($0, length(flush) + 1)
            sub(/ and children .*/, "", region)
            if (first == "") first = region
            else if (region != first) { later = 1; exit }
        }
        END { exit !later }'
}

# On a private X display of the harness (which minimal and offscreen do not
# use), until the program has passed that step: it must still be running
# then, its window open. Its stderr without Qt's paint log goes to the file.
run() { # STDERR_FILE PLATFORM [ENVIRONMENT...]
    local err=$1 platform=$2 log=$1.log status=0
    shift 2
    "$run_on_display" -- env "$@" QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$scratch" \
        QT_LOGGING_RULES="$painting=true" \
        QT_MESSAGE_PATTERN='%{if-category}%{category}: %{endif}%{message}' \
        "$program" 2>"$log" &
    runner=$!
    # The log is read as it is written, until the step has passed, the
    # program has ended (--pid), or 60 s have gone by.
    if ! { timeout 60 tail -n +1 -F --pid="$runner" "$log" 2>/dev/null || true; } |
        past_the_step; then
        if ! kill -0 "$runner" 2>/dev/null; then
            wait "$runner" || status=$?
            runner=
            fail "the program ended with status $status: $(grep -v "^$painting: " "$log")"
        fi
        fail "no repaint after the first frame in 60 s on $platform"
    fi
    kill "$runner"
    wait "$runner" || true
    runner=
    grep -v "^$painting: " "$log" >"$err" || true
}

run "$scratch/latin" xcb FONTCONFIG_FILE="$scratch/fonts.conf"
hint=$(grep -c 'fonts-noto-cjk' "$scratch/latin" || true)
[ "$hint" -eq 1 ] || fail "expected one line naming fonts-noto-cjk, stderr was: $(cat "$scratch/latin")"
[ "$(grep -c . "$scratch/latin")" -eq 1 ] || fail "more than the hint on stderr: $(cat "$scratch/latin")"

run "$scratch/all" xcb
! grep -q 'fonts-noto-cjk' "$scratch/all" || fail "a hint with a CJK font installed"

for platform in minimal offscreen; do
    run "$scratch/$platform" "$platform" FONTCONFIG_FILE="$scratch/fonts.conf"
    ! grep -q 'fonts-noto-cjk' "$scratch/$platform" || fail "a hint on $platform, which draws for no one"
done
echo "Latin font only: $(cat "$scratch/latin")"
