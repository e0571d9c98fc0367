#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# With a fontconfig configuration that holds one Latin font, the window still
# opens and stderr carries one line naming the package to install; with the
# machine's own fonts (a CJK font among them) there is no such line.
#   test_font_hint.sh PROGRAM
set -euo pipefail
program=$1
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

# The window is open and running when timeout ends it (status 124).
run() { # STDERR_FILE [ENVIRONMENT...]
    local err=$1 status=0
    shift
    env "$@" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" timeout 3 "$program" 2>"$err" || status=$?
    [ "$status" -eq 124 ] || fail "the program ended with status $status: $(cat "$err")"
}

run "$scratch/latin" FONTCONFIG_FILE="$scratch/fonts.conf"
hint=$(grep -c 'fonts-noto-cjk' "$scratch/latin" || true)
[ "$hint" -eq 1 ] || fail "expected one line naming fonts-noto-cjk, stderr was: $(cat "$scratch/latin")"
[ "$(grep -c . "$scratch/latin")" -eq 1 ] || fail "more than the hint on stderr: $(cat "$scratch/latin")"

run "$scratch/all"
! grep -q 'fonts-noto-cjk' "$scratch/all" || fail "a hint with a CJK font installed"
echo "Latin font only: $(cat "$scratch/latin")"
