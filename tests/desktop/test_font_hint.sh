#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# With a fontconfig configuration that holds one Latin font, the window still
# opens on an X display and stderr carries one line naming the package to
# install; with the machine's own fonts (a CJK font among them) there is no
# such line, and none on the platforms that draw for no one (minimal,
# offscreen), whatever the fonts.
# PROGRAM is the program's start-up ended once it has passed the step after
# its first frame, which gives the program its icon and then hints
# (start_until_icon.cpp): what it has written by then is all it writes.
#   test_font_hint.sh PROGRAM RUN_ON_DISPLAY
set -euo pipefail
program=$1
run_on_display=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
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

# On a private X display of the harness (which minimal and offscreen do not
# use), until the program has passed that step; its stderr goes to the file.
run() { # STDERR_FILE PLATFORM [ENVIRONMENT...]
    local err=$1 platform=$2 status=0
    shift 2
    "$run_on_display" -- env "$@" QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$scratch" \
        timeout 60 "$program" 2>"$err" || status=$?
    [ "$status" -eq 0 ] ||
        fail "the program did not pass its first frame on $platform (status $status): $(cat "$err")"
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
