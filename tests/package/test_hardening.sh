#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quibblemoor developers
# SPDX-License-Identifier: MIT
# The packaged program has the distribution's hardening: hardening-check says
# "yes" to the stack protector, immediate binding, PIE and read-only
# relocations, and to fortified libc calls.
#   test_hardening.sh BUILD_DIR DEB_DIR
set -euo pipefail
deb=$(ls "$2"/*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
report=$(hardening-check "$root/usr/games/quibblemoor" || true)
echo "$report"
for property in 'Position Independent Executable' 'Stack protected' \
    'Fortify Source functions' 'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $property: yes" <<<"$report" || { echo "FAIL: $property is not yes" >&2; exit 1; }
done
